// One start-up in a process of its own, on the offscreen platform with a recording display:
//   form-start   build the exercise window, show it and paint it once, exit
//   empty-start  the same with an empty window of the exercise window's size
// The parent times the whole process.
#include <QApplication>
#include <QWidget>
#include <cstring>
#include <memory>

#include "form1.h"
#include "recording_display.h"

namespace {

void ShowAndPaint(QWidget& window) {
  window.show();
  window.repaint();
}

int FormRun() {
  RecordingDisplay display;
  ScopedDisplayBackend backend(display);
  auto form = std::make_unique<TForm1>();
  ShowAndPaint(*form);
  form.reset();
  return 0;
}

int EmptyRun() {
  QWidget window;
  window.setFixedSize(884, 562);
  window.setAutoFillBackground(true);
  ShowAndPaint(window);
  return 0;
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
