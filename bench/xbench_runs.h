#pragma once
// The runs both benchmarks through X make, and how they print them: a process started, its
// window seen being mapped and its pixels seen on the screen; a child that stays until SIGTERM;
// the program's main block with its stages marked (stage_clock.h).
#include <sys/types.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "child_process.h"
#include "pixel_probe.h"
#include "screen_wait.h"
#include "window_sizes.h"
#include "x_screen.h"
#include "xbench_options.h"

struct XBenchFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The times of one kind of run, in ms from the process's start, and its highest peak memory.
struct Series {
  std::vector<double> mapped, visible;
  long peak_kib = 0;
};

// Each stage's times, in ms from the process's start.
using Stages = std::map<std::string, std::vector<double>>;

// Waits until `child`'s window shows `probe`, and records the times in `series`. Throws
// XBenchFailure naming `what` when it never does.
SeenOnScreen WatchStart(XScreen& screen, ChildProcess& child, const PixelProbe& probe,
                        WindowSize size, const std::string& what, Series& series);

// Starts `program mode`, watches it show `probe`, takes its peak memory and ends it by SIGTERM,
// which it does not handle.
void HoldRun(XScreen& screen, const std::string& program, const std::string& mode,
             const PixelProbe& probe, WindowSize size, Series& series);

// Starts `program form-stages`, watches it show `probe`, ends it by SIGTERM in the orderly way,
// and adds its stages, with the map and the pixels seen on the server, to `stages`.
void StagesRun(XScreen& screen, const std::string& program, const PixelProbe& probe,
               WindowSize size, Stages& stages);

// The summary's lines.
void PrintStart(const char* label, const Series& series);
// The quartiles and the range of `times`, on a line of their own.
void PrintSpread(const std::vector<double>& times);
void PrintStages(const Stages& stages);
// x / y against `goal`; with a goal of 0, the ratio alone.
void PrintRatio(const char* label, double x, double y, double goal);

// Gives the children a private runtime directory when the session has none, as a desktop does,
// and removes it again at the end.
class RuntimeDirectory {
 public:
  RuntimeDirectory();
  ~RuntimeDirectory();
  RuntimeDirectory(const RuntimeDirectory&) = delete;
  RuntimeDirectory& operator=(const RuntimeDirectory&) = delete;

 private:
  std::string made_;
};

// Every toolkit process of a desktop session finds a session bus; without one it tries to start
// dbus-launch and waits for it. The session's own bus is used where there is one, else a
// dbus-daemon of the benchmark's own for its children, ended again at the end. Says which.
class SessionBus {
 public:
  SessionBus();
  ~SessionBus();
  SessionBus(const SessionBus&) = delete;
  SessionBus& operator=(const SessionBus&) = delete;

 private:
  void Stop();
  pid_t pid_ = -1;
};

// The main block of a benchmark through X: reads the command line (the program to measure
// defaults to `program`), gives the children a runtime directory and a session bus and runs
// `measure`. A fault ends the benchmark with its message after `name`.
int XBenchMain(int argc, char** argv, const char* name, const char* program,
               int (*measure)(const XBenchOptions&));
