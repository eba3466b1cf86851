// One start-up in a process of its own, on the offscreen platform with a recording display:
//   form-start   build the exercise window, show it and paint it once, exit
//   empty-start  the same with an empty window of the exercise window's size
// The parent times the whole process. A run in which the window was never painted fails.
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <cstring>
#include <memory>

#include "form1.h"
#include "recording_display.h"
#include "paint_counter.h"

namespace {

// Shows the window and returns once the platform has exposed it, which paints it; false when the
// window was not painted.
bool ShowAndPaint(QWidget& window) {
  PaintCounter counter;
  window.installEventFilter(&counter);
  window.show();
  while (!window.windowHandle()->isExposed())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  window.removeEventFilter(&counter);
  return counter.paints > 0;
}

int FormRun() {
  RecordingDisplay display;
  ScopedDisplayBackend backend(display);
  auto form = std::make_unique<TForm1>();
  const bool painted = ShowAndPaint(*form);
  form.reset();
  return painted ? 0 : 1;
}

int EmptyRun() {
  QWidget window;
  window.setFixedSize(884, 562);
  window.setAutoFillBackground(true);
  return ShowAndPaint(window) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc != 2) return 2;
  QApplication application(argc, argv);
  if (std::strcmp(argv[1], "form-start") == 0) return FormRun();
  if (std::strcmp(argv[1], "empty-start") == 0) return EmptyRun();
  return 2;
}
