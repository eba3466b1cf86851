#pragma once
// A whole program run in a child process for tests: what it writes to standard output, then how
// it ended.
#include <string>

struct ChildRun {
  std::string output;  // what the child wrote before it ended
  int status = 0;      // as waitpid reports it
};

// Starts `program` on Qt's offscreen platform, waits until it has written "running", sends it
// `signal_number` and collects its output until it has ended (at most a minute).
ChildRun RunThenSignal(const char* program, int signal_number);
