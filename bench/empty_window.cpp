// The floor of every start-up ratio: an empty white window of one program's size, in a process
// that links the toolkit and nothing of the project, so that neither the project's libraries nor
// its start-up set-up weigh on it.
//   empty_window lensdeck-start|sizeladder-start   show it, paint it once, exit; prints its peak
//                                                  resident memory ("peak <KiB>")
//   empty_window lensdeck-hold|sizeladder-hold     show it and stay until SIGTERM ends it
// Under callgrind the hold runs mark the same stages as the programs' marked main blocks
// (stage_clock.h), so that bench/instructions.sh counts each up to the same point.
#include <QApplication>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "paint_counter.h"
#include "peak_memory.h"
#include "stage_clock.h"
#include "white_window.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc != 2) return 2;
  const std::string_view mode = argv[1];
  const std::size_t dash = mode.find('-');
  if (dash == std::string_view::npos) return 2;
  const std::string_view program = mode.substr(0, dash), run = mode.substr(dash + 1);
  WindowSize size{};
  if (program == "lensdeck")
    size = kLessonWindow;
  else if (program == "sizeladder")
    size = kExerciseWindow;
  else
    return 2;
  if (run != "start" && run != "hold") return 2;

  int code = 0;
  {
    QApplication application(argc, argv);
    StageWatch watch(QString{});
    if (UnderValgrind()) application.installEventFilter(&watch);
    const std::unique_ptr<QWidget> window = WhiteWindow(size);
    if (run == "start") {
      code = ShowAndPaint(*window) ? 0 : 1;
    } else {
      window->show();
      code = QApplication::exec();
    }
  }
  std::printf("peak %ld\n", PeakResidentKib("/proc/self/status"));
  return code;
}
