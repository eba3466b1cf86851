#pragma once
// A measured program running as a process of its own on the X server of $DISPLAY (Qt's xcb
// platform), with its standard output kept, its peak memory readable while it runs, and an end
// by SIGTERM.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

class ChildProcess {
 public:
  // Starts `program` with `arguments`. Throws std::runtime_error when it cannot be started.
  ChildProcess(const std::string& program, const std::vector<std::string>& arguments);
  // Kills a child that is still running.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Just before the process was created.
  std::chrono::steady_clock::time_point started() const { return started_; }
  // False once the process has ended.
  bool Running();
  // The peak resident memory so far (VmHWM), in KiB; 0 when it cannot be read.
  long PeakResidentKib() const;
  // Sends SIGTERM and waits for the end. True when the process ended as `expected`: with exit
  // code 0 for a program that closes in an orderly way, or by the signal for one that does not.
  enum class End { kExitZero, kSignal };
  bool Stop(End expected);
  // What the process wrote to its standard output; complete after Stop.
  const std::string& output() const { return output_; }

 private:
  void Drain();

  pid_t pid_ = -1;
  int out_ = -1;
  bool ended_ = false;
  int status_ = 0;
  std::string output_;
  std::chrono::steady_clock::time_point started_;
};
