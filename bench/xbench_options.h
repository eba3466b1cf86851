#pragma once
// The command line both benchmarks through X take:
//   --rounds N        how many times each kind of process runs (default 15)
//   --program PATH    the program to measure instead of the one built beside the benchmark
//   --compare PATH    another build of the program, such as an older one, measured the same way
//                     and taking its turn with the others
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

struct XBenchOptions {
  int rounds = 15;
  std::string program;
  std::string compare;  // empty for none
};

// Nothing when the command line is not understood.
inline std::optional<XBenchOptions> ParseXBenchOptions(int argc, char** argv,
                                                       std::string default_program) {
  XBenchOptions options{15, std::move(default_program), {}};
  for (int i = 1; i < argc; ++i) {
    if (i + 1 < argc && std::strcmp(argv[i], "--rounds") == 0) {
      options.rounds = std::atoi(argv[++i]);
      if (options.rounds < 1) return std::nullopt;
    } else if (i + 1 < argc && std::strcmp(argv[i], "--program") == 0) {
      options.program = argv[++i];
    } else if (i + 1 < argc && std::strcmp(argv[i], "--compare") == 0) {
      options.compare = argv[++i];
    } else {
      return std::nullopt;
    }
  }
  return options;
}
