/*
 * Starts measured programs, times each from its start to its window and pixels, and prints medians
 * over the collected runs. XBenchMain prepares the environment the children inherit, then hands
 * control to the benchmark's measure function. HoldRun and StagesRun both clear old maps, start a
 * child, wait through WatchStart and stop it. Exceptions that reach XBenchMain become exit code 1.
 */
#include "xbench_runs.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "median.h"

extern char** environ;

SeenOnScreen WatchStart(XScreen& screen, ChildProcess& child, const PixelProbe& probe,
                        WindowSize size, const std::string& what, Series& series) {
  const std::optional<SeenOnScreen> seen =
      WaitUntilShown(screen, child, probe, size.width, size.height);
  if (!seen) throw XBenchFailure(what + ": its pixels never showed on the screen");
  series.mapped.push_back(seen->mapped_ms);
  series.visible.push_back(seen->visible_ms);
  return *seen;
}

void HoldRun(XScreen& screen, const std::string& program, const std::string& mode,
             const PixelProbe& probe, WindowSize size, Series& series) {
  // Must precede the start: otherwise a window left over from an earlier run could be taken for
  // this child's.
  screen.ForgetMaps();
  ChildProcess child(program, {mode});
  WatchStart(screen, child, probe, size, mode, series);
  series.peak_kib = std::max(series.peak_kib, child.PeakResidentKib());
  if (!child.Stop(ChildProcess::End::kSignal)) throw XBenchFailure(mode + " did not end");
}

void StagesRun(XScreen& screen, const std::string& program, const PixelProbe& probe,
               WindowSize size, Stages& stages) {
  screen.ForgetMaps();
  ChildProcess child(program, {"form-stages"});
  Series series;
  WatchStart(screen, child, probe, size, "the marked main block", series);
  if (!child.Stop(ChildProcess::End::kExitZero))
    throw XBenchFailure("the marked main block did not close in the orderly way");
  // Marks in nanoseconds become milliseconds since the start: with spawned at 5000000000, a mark
  // of 5012500000 gives 12.5.
  const long long spawned =
      std::chrono::duration_cast<std::chrono::nanoseconds>(child.started().time_since_epoch())
          .count();
  const std::string& output = child.output();
  for (std::size_t at = output.find("stage "); at != std::string::npos;
       at = output.find("stage ", at + 1)) {
    char name[64];
    long long ns = 0;
    if (std::sscanf(output.c_str() + at, "stage %63s %lld", name, &ns) == 2)
      stages[name].push_back(static_cast<double>(ns - spawned) / 1e6);
  }
  stages["server: window mapped"].push_back(series.mapped.back());
  stages["server: content on the screen"].push_back(series.visible.back());
}

void PrintStart(const char* label, const Series& series) {
  std::printf("  %-58s %7.2f ms (mapped at %.2f)\n", label, Median(series.visible),
              Median(series.mapped));
  PrintSpread(series.visible);
}

void PrintSpread(const std::vector<double>& times) {
  std::printf("      spread: quartiles %.2f-%.2f, range %.2f-%.2f\n", Quantile(times, 0.25),
              Quantile(times, 0.75), Quantile(times, 0), Quantile(times, 1));
}

void PrintStages(const Stages& stages) {
  // Pairs sort by median first and by name on a tie, so the stages print in order of time, not in
  // the map's alphabetical order.
  std::vector<std::pair<double, std::string>> order;
  for (const auto& [name, times] : stages) order.emplace_back(Median(times), name);
  std::ranges::sort(order);
  for (const auto& [time, name] : order) std::printf("  %-58s %7.2f\n", name.c_str(), time);
}

// The unrounded ratio is compared: x 30.1 and y 25 with a goal of 1.2 print 1.20x and still count
// as missed, being 1.204. A y of zero or less prints nothing.
void PrintRatio(const char* label, double x, double y, double goal) {
  if (y <= 0) return;
  if (goal <= 0) {
    std::printf("  %-58s %6.2fx\n", label, x / y);
    return;
  }
  std::printf("  %-58s %6.2fx   goal <= %.2fx%s\n", label, x / y, goal,
              x / y <= goal ? "" : "   missed");
}

RuntimeDirectory::RuntimeDirectory() {
  if (std::getenv("XDG_RUNTIME_DIR") != nullptr) return;
  std::string pattern = "/tmp/xbench-runtime.XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return;
  made_ = std::move(pattern);
  setenv("XDG_RUNTIME_DIR", made_.c_str(), 1);
}

RuntimeDirectory::~RuntimeDirectory() {
  if (!made_.empty()) rmdir(made_.c_str());
}

SessionBus::SessionBus() {
  const char* given = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (given != nullptr && *given != '\0') {
    std::printf("Session bus: the session's own (%s)\n", given);
    std::fflush(stdout);
    return;
  }
  int pipe_ends[2];
  if (pipe2(pipe_ends, O_CLOEXEC) != 0) throw XBenchFailure("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copy on descriptor 1 loses close-on-exec, so it is the only end of this pipe the daemon
  // keeps.
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  // With --nofork the daemon stays in the spawned process, so pid_ is the one to signal; its
  // address arrives on its standard output.
  char program[] = "dbus-daemon", session[] = "--session", nofork[] = "--nofork",
       print[] = "--print-address=1";
  char* arguments[] = {program, session, nofork, print, nullptr};
  const int spawned = posix_spawnp(&pid_, program, &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's write end closed, a daemon that exits without printing gives end of file
  // instead of a read that blocks forever.
  close(pipe_ends[1]);
  std::string address;
  char c = 0;
  while (spawned == 0 && read(pipe_ends[0], &c, 1) == 1 && c != '\n') address.push_back(c);
  close(pipe_ends[0]);
  if (spawned != 0 || address.empty()) {
    // The throw skips the destructor, so the daemon is ended here.
    if (spawned == 0) Stop();
    throw XBenchFailure("cannot start a session bus (dbus-daemon, package dbus-daemon)");
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
  std::printf("Session bus: a dbus-daemon started by the benchmark (%s)\n", address.c_str());
  std::fflush(stdout);
}

SessionBus::~SessionBus() { Stop(); }

// When the session's own bus is used pid_ stays -1, so its address is not unset here. Setting pid_
// back to -1 makes a second call do nothing.
void SessionBus::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

int XBenchMain(int argc, char** argv, const char* name, const char* program,
               int (*measure)(const XBenchOptions&)) {
  const std::optional<XBenchOptions> options = ParseXBenchOptions(argc, argv, program);
  if (!options) {
    std::fprintf(stderr, "usage: %s [--rounds N] [--program PATH] [--compare PATH]\n", argv[0]);
    return 2;
  }
  try {
    // The order matters: the daemon starts after the runtime directory is set, so it inherits it,
    // and is ended before that directory is removed.
    RuntimeDirectory runtime;
    SessionBus bus;
    return measure(*options);
  } catch (const std::exception& fault) {
    std::fprintf(stderr, "%s: %s\n", name, fault.what());
    return 1;
  }
}
