#include "xbench_runs.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "median.h"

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
  const long long spawned = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                child.started().time_since_epoch())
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
}

void PrintStages(const Stages& stages) {
  std::vector<std::pair<double, std::string>> order;
  for (const auto& [name, times] : stages) order.emplace_back(Median(times), name);
  std::ranges::sort(order);
  for (const auto& [time, name] : order) std::printf("  %-58s %7.2f\n", name.c_str(), time);
}

void PrintRatio(const char* label, double x, double y, double goal) {
  if (y <= 0) return;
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

int XBenchMain(int argc, char** argv, const char* name, const char* program,
               int (*measure)(const XBenchOptions&)) {
  const std::optional<XBenchOptions> options = ParseXBenchOptions(argc, argv, program);
  if (!options) {
    std::fprintf(stderr, "usage: %s [--rounds N] [--program PATH] [--compare PATH]\n", argv[0]);
    return 2;
  }
  try {
    RuntimeDirectory runtime;
    return measure(*options);
  } catch (const std::exception& fault) {
    std::fprintf(stderr, "%s: %s\n", name, fault.what());
    return 1;
  }
}
