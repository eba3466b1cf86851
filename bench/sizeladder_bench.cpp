// The exercise window's speed goals, on Qt's offscreen platform:
//  - a drag step: one mouse move on a grabbed tile until the window has repainted what changed;
//    the median step should stay under 0.3 ms;
//  - start-up: building the exercise window and painting it once, at most 1.2 times an empty
//    window of the same size built and painted the same way in the same run; measured as whole
//    processes (what a pupil waits for) and, for the window's own share, inside one process.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <vector>

#include "exercise_window.h"
#include "median.h"
#include "paint_counter.h"
#include "recording_display.h"
#include "white_window.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration elapsed) { return std::chrono::duration<double>(elapsed).count(); }

void BM_DragStep(benchmark::State& state) {
  RecordingDisplay display;
  ScopedDisplayBackend scoped(display);
  ExerciseWindow form;
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) state.SkipWithError("the window was never exposed");
  QWindow* window = form.windowHandle();
  PaintCounter counter;
  QCoreApplication::instance()->installEventFilter(&counter);

  // Image3 is grabbed 10 pixels into it and moved one pixel at a time to and fro over the column,
  // across the markers and its neighbours.
  QPoint pointer(330, 240);
  QTest::mousePress(window, Qt::LeftButton, {}, pointer);
  QCoreApplication::processEvents();
  std::vector<double> steps;
  steps.reserve(100000);
  int direction = 1;
  for (auto _ : state) {
    pointer += QPoint(direction, direction);
    if (pointer.x() > 560 || pointer.x() < 300) direction = -direction;
    const Clock::time_point start = Clock::now();
    QTest::mouseMove(window, pointer);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    const double step = Seconds(Clock::now() - start);
    state.SetIterationTime(step);
    steps.push_back(step);
  }
  QTest::mouseRelease(window, Qt::LeftButton, {}, pointer);
  QCoreApplication::instance()->removeEventFilter(&counter);
  if (counter.paints < static_cast<int>(steps.size()))
    state.SkipWithError("a move was not repainted");
  state.counters["median_ms"] = Median(steps) * 1e3;
}
BENCHMARK(BM_DragStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Builds a window, shows it and paints it once; returns the time that took.
template <typename Build>
double BuildAndPaint(Build build) {
  const Clock::time_point start = Clock::now();
  auto window = build();
  window->show();
  QCoreApplication::processEvents();
  window->repaint();
  const double elapsed = Seconds(Clock::now() - start);
  window.reset();
  QCoreApplication::processEvents();
  return elapsed;
}

void BM_StartUp(benchmark::State& state) {
  RecordingDisplay display;
  ScopedDisplayBackend scoped(display);
  const auto empty_window = [] { return WhiteWindow(kExerciseWindow); };
  const auto exercise = [] { return std::make_unique<ExerciseWindow>(); };
  // The first of each loads what a process loads once (fonts, style, platform plugin).
  BuildAndPaint(empty_window);
  BuildAndPaint(exercise);
  double form_total = 0;
  double empty_total = 0;
  for (auto _ : state) {
    empty_total += BuildAndPaint(empty_window);
    const double form = BuildAndPaint(exercise);
    state.SetIterationTime(form);
    form_total += form;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["window_ms"] = form_total / runs * 1e3;
  state.counters["empty_ms"] = empty_total / runs * 1e3;
  state.counters["ratio"] = empty_total > 0 ? form_total / empty_total : 0;
}
BENCHMARK(BM_StartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A whole start-up in a child process (sizeladder_bench_child, or the empty window's program);
// its wall time, or a negative value when it failed.
double ChildRun(const char* program, const char* mode) {
  char* argv[] = {const_cast<char*>(program), const_cast<char*>(mode), nullptr};
  const Clock::time_point start = Clock::now();
  pid_t child = 0;
  if (posix_spawn(&child, program, nullptr, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  const double elapsed = Seconds(Clock::now() - start);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? elapsed : -1;
}

// The kinds of process take turns, so that all meet the same load on the machine. The text
// floor is an empty window with the exercise's three faces: no window with these texts starts
// faster.
void BM_StartUpProcess(benchmark::State& state) {
  std::vector<double> forms;
  std::vector<double> empties;
  std::vector<double> texts;
  for (auto _ : state) {
    const double empty = ChildRun(EMPTY_WINDOW_PROGRAM, "sizeladder-start");
    const double text = ChildRun(SIZELADDER_BENCH_CHILD, "text-start");
    const double form = ChildRun(SIZELADDER_BENCH_CHILD, "form-start");
    if (empty < 0 || text < 0 || form < 0) {
      state.SkipWithError("a child process failed");
      break;
    }
    state.SetIterationTime(form);
    forms.push_back(form);
    empties.push_back(empty);
    texts.push_back(text);
  }
  const double form = Median(forms);
  const double empty = Median(empties);
  const double text = Median(texts);
  state.counters["window_ms"] = form * 1e3;
  state.counters["empty_ms"] = empty * 1e3;
  state.counters["text_floor_ms"] = text * 1e3;
  state.counters["ratio"] = empty > 0 ? form / empty : 0;
  state.counters["floor_ratio"] = empty > 0 ? text / empty : 0;
}
BENCHMARK(BM_StartUpProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
