#pragma once
// The peak resident memory of a process, read from its status file under /proc. (The rusage of a
// spawned child also counts the parent's memory from before the exec, so it cannot serve.)
#include <cstdio>
#include <string>

// VmHWM in KiB from a status file such as "/proc/self/status"; 0 when it cannot be read.
inline long PeakResidentKib(const std::string& status_path) {
  std::FILE* status = std::fopen(status_path.c_str(), "r");
  if (status == nullptr) return 0;
  char line[256];
  long peak = 0;
  while (std::fgets(line, sizeof line, status) != nullptr)
    if (std::sscanf(line, "VmHWM: %ld kB", &peak) == 1) break;
  std::fclose(status);
  return peak;
}
