// Standard output, which is where a terminal, a pipe or a file gets it.
#include <cstdio>

#include "command_line.h"

bool PrintAnswer(const ProgramIdentity&, const std::string& text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  return std::fflush(stdout) == 0 && written;
}
