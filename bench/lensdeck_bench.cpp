// The lesson window's speed and memory, each against its plain counterpart:
//   1. a section click until the new slide is painted, against libjpeg decoding the same slide;
//   2. building the window and painting it once, against an empty window of the same size, both
//      in this process and as whole processes;
//   3. the peak resident memory of a process that visits every section twice, against a process
//      with the empty window.
// Two floors go with 2 and 3: the empty window with one line of text (the font machinery any
// text costs), and the two decodes the window cannot start without (the frame, then slide 0 at
// its first paint). The ratios are printed at the end.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bare_jpeg.h"
#include "frame_picture.h"
#include "jpeg_picture.h"
#include "lensdeck_pictures.h"
#include "lesson_window.h"
#include "median.h"
#include "paint_counter.h"
#include "recording_display.h"
#include "slide_area.h"
#include "slide_picture.h"
#include "white_window.h"

extern char** environ;

namespace {

std::span<const std::uint8_t> Slide(int section) {
  return lensdeck_pictures::File(kLessonSections.at(static_cast<std::size_t>(section)).slide);
}

// 1. Each iteration selects the next section and paints the slide area, round all the sections,
// as the bare decode below goes round their slides.
void BM_SlideSwitch(benchmark::State& state) {
  RecordingDisplay display;
  ScopedDisplayBackend backend(display);
  LessonWindow window;
  if (!ShowAndPaint(window)) state.SkipWithError("the window was not painted");
  const int start_paints = window.slide_area()->slide_paints();
  int section = 1;
  for (auto _ : state) {
    QTest::mouseClick(window.section_button(section), Qt::LeftButton);
    window.slide_area()->repaint();
    section = (section + 1) % kSectionCount;
  }
  if (window.slide_area()->slide_paints() - start_paints != static_cast<int>(state.iterations()))
    state.SkipWithError("a slide was not painted");
}
BENCHMARK(BM_SlideSwitch)->Unit(benchmark::kMillisecond)->Iterations(120);

void BM_BareLibjpegDecode(benchmark::State& state) {
  int section = 0;
  for (auto _ : state) {
    const BarePixels pixels = BareJpegDecode(Slide(section));
    if (pixels.rgb == nullptr) state.SkipWithError("libjpeg failed");
    benchmark::DoNotOptimize(pixels.rgb.get());
    section = (section + 1) % kSectionCount;
  }
}
BENCHMARK(BM_BareLibjpegDecode)->Unit(benchmark::kMillisecond)->Iterations(120);

// The project's decoder on the same slides: the part of a switch that the window does not add.
void BM_DecodeRgb(benchmark::State& state) {
  int section = 0;
  for (auto _ : state) {
    RgbBitmap bitmap = JpegPicture(Slide(section)).DecodeRgb();
    benchmark::DoNotOptimize(bitmap.pixels.data());
    section = (section + 1) % kSectionCount;
  }
}
BENCHMARK(BM_DecodeRgb)->Unit(benchmark::kMillisecond)->Iterations(120);

// 2. In this process.
void BM_StartLessonWindow(benchmark::State& state) {
  RecordingDisplay display;
  ScopedDisplayBackend backend(display);
  for (auto _ : state) {
    auto window = std::make_unique<LessonWindow>();
    if (!ShowAndPaint(*window) || window->slide_area()->slide_paints() != 1)
      state.SkipWithError("the window or its slide was not painted");
    window.reset();
  }
}
BENCHMARK(BM_StartLessonWindow)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_StartEmptyWindow(benchmark::State& state) {
  for (auto _ : state) {
    std::unique_ptr<QWidget> window = WhiteWindow(kLessonWindow);
    if (!ShowAndPaint(*window)) state.SkipWithError("the window was not painted");
    window.reset();
  }
}
BENCHMARK(BM_StartEmptyWindow)->Unit(benchmark::kMillisecond)->Iterations(30);

// The decodes every start-up needs, done as the window does them: the frame at load, slide 0
// into a 32-bit image at its first paint.
void BM_StartUpDecodes(benchmark::State& state) {
  for (auto _ : state) {
    QImage frame = FramePicture(true);
    SlidePicture slide(JpegPicture(Slide(0)), SlideDecoding::kRgb);
    benchmark::DoNotOptimize(slide.Image().constBits());
    benchmark::DoNotOptimize(frame.constBits());
  }
}
BENCHMARK(BM_StartUpDecodes)->Unit(benchmark::kMillisecond)->Iterations(30);

// 2 and 3 as whole processes: the child's wall time and its peak resident memory.
struct ChildResult {
  bool ok = false;
  double seconds = 0;
  long peak_kib = 0;
};

ChildResult RunChild(const char* program_path, const char* mode) {
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  char* argv[] = {const_cast<char*>(program_path), const_cast<char*>(mode), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program_path, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string output;
  char buffer[256];
  for (ssize_t got; spawned == 0 && (got = read(out[0], buffer, sizeof buffer)) > 0;)
    output.append(buffer, static_cast<std::size_t>(got));
  close(out[0]);
  int status = 0;
  if (spawned != 0 || waitpid(child, &status, 0) != child) return {};
  ChildResult result;
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
              std::sscanf(output.c_str(), "peak %ld", &result.peak_kib) == 1;
  return result;
}

// The kinds of process take turns, so that all meet the same load on the machine; times are
// medians, memory the highest peak of each kind.
void BM_StartUpProcess(benchmark::State& state) {
  // The empty window is a program of its own, which links the toolkit alone.
  struct Kind {
    const char* program;
    const char* mode;
  };
  constexpr std::array<Kind, 4> kModes = {{{EMPTY_WINDOW_PROGRAM, "lensdeck-start"},
                                           {LENSDECK_BENCH_CHILD, "text-start"},
                                           {LENSDECK_BENCH_CHILD, "form-start"},
                                           {LENSDECK_BENCH_CHILD, "form-visit"}}};
  std::array<std::vector<double>, kModes.size()> seconds;
  std::array<long, kModes.size()> peak = {};
  for (auto _ : state) {
    for (std::size_t mode = 0; mode < kModes.size(); ++mode) {
      const ChildResult result = RunChild(kModes[mode].program, kModes[mode].mode);
      if (!result.ok) {
        state.SkipWithError("a child process failed");
        return;
      }
      seconds[mode].push_back(result.seconds);
      peak[mode] = std::max(peak[mode], result.peak_kib);
    }
    state.SetIterationTime(seconds[2].back());
  }
  const char* const names[] = {"empty", "text", "form", "visit"};
  for (std::size_t mode = 0; mode < kModes.size(); ++mode) {
    state.counters[std::string(names[mode]) + "_ms"] = Median(seconds[mode]) * 1e3;
    state.counters[std::string(names[mode]) + "_KiB"] = static_cast<double>(peak[mode]);
  }
}
BENCHMARK(BM_StartUpProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Prints the runs as usual, then the ratios of the goals.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      time_[run.benchmark_name()] = run.GetAdjustedRealTime();
      for (const auto& [name, counter] : run.counters) counters_[name] = counter.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    auto line = [](const char* label, double x, double y, double goal) {
      if (x > 0 && y > 0) std::printf("%-48s %6.3fx  (goal <= %.2fx)\n", label, x / y, goal);
    };
    auto time = [this](const std::string& prefix) {
      for (const auto& [name, value] : time_)
        if (name.rfind(prefix, 0) == 0) return value;
      return 0.0;
    };
    auto counter = [this](const std::string& name) {
      const auto found = counters_.find(name);
      return found == counters_.end() ? 0.0 : found->second;
    };
    line("slide switch / bare libjpeg decode", time("BM_SlideSwitch"), time("BM_BareLibjpegDecode"),
         1.15);
    line("slide switch / the project's decoder alone", time("BM_SlideSwitch"), time("BM_DecodeRgb"),
         1.15);
    line("the project's decoder / bare libjpeg", time("BM_DecodeRgb"), time("BM_BareLibjpegDecode"),
         1.15);
    line("start-up in process / empty window", time("BM_StartLessonWindow"),
         time("BM_StartEmptyWindow"), 1.2);
    line("floor in process: empty window + the two decodes",
         time("BM_StartEmptyWindow") + time("BM_StartUpDecodes"), time("BM_StartEmptyWindow"), 1.2);
    const double empty_ms = counter("empty_ms");
    line("start-up as a process / empty window", counter("form_ms"), empty_ms, 1.2);
    line("floor: one line of text / empty window", counter("text_ms"), empty_ms, 1.2);
    // BM_StartUpDecodes reports milliseconds, as the process counters do.
    line("floor: empty window + frame and slide 0 decodes", empty_ms + time("BM_StartUpDecodes"),
         empty_ms, 1.2);
    const double empty_kib = counter("empty_KiB");
    auto more = [empty_kib](const char* label, double peak_kib) {
      if (peak_kib > 0 && empty_kib > 0)
        std::printf("%-48s %6.2f MiB more (goal <= 8 MiB)\n", label,
                    (peak_kib - empty_kib) / 1024.0);
    };
    more("peak memory, every section twice / empty", counter("visit_KiB"));
    more("floor: one line of text / empty", counter("text_KiB"));
  }

 private:
  std::map<std::string, double> time_;
  std::map<std::string, double> counters_;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
