// One start-up in a process of its own, on the offscreen platform with a recording display:
//   form-start   build the exercise window, show it and paint it once, exit
//   text-start   an empty white window of the exercise window's size with the window's three
//                faces, one line of its own text in each: the least that any window with these
//                texts pays for the font machinery
// The parent times the whole process. A run in which the window was never painted fails.
// For the measurements through a real X server, three runs that stay until SIGTERM ends them:
//   text-hold    the text-start window, shown and left to the message loop
//   form-stages  the program's own main block, marking each stage of its start (stage_clock.h)
// The empty window itself, the floor of every ratio, is a program of its own (empty_window.cpp).
// Under callgrind text-hold marks the same stages as form-stages, so that
// bench/instructions.sh can count every kind's instructions up to the same point.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <memory>

#include "exercise_window.h"
#include "exercise_window_definition.h"
#include "fonts.h"
#include "graphical_session.h"
#include "heap_reuse.h"
#include "main_block.h"
#include "paint_counter.h"
#include "recording_display.h"
#include "sizeladder_program.h"
#include "staged_run.h"
#include "utf8_text.h"
#include "white_window.h"

namespace {

int FormRun() {
  RecordingDisplay display;
  ScopedDisplayBackend backend(display);
  auto form = std::make_unique<ExerciseWindow>();
  const bool painted = ShowAndPaint(*form);
  form.reset();
  return painted ? 0 : 1;
}

std::unique_ptr<QWidget> TextWindow() {
  std::unique_ptr<QWidget> window = WhiteWindow(kExerciseWindow);
  // The task line, "?" and "очистить", each in its own face and at its own place.
  for (const ControlRole role :
       {ControlRole::kTaskLine, ControlRole::kHelpButton, ControlRole::kClearButton}) {
    const auto definition = std::ranges::find(kControls, role, &ControlDefinition::role);
    auto* label = new QLabel(Text(definition->text), window.get());
    label->setFont(LessonFont(definition->font.face, definition->font.height));
    label->setGeometry(definition->left, definition->top, definition->width, definition->height);
  }
  return window;
}

int TextRun() { return ShowAndPaint(*TextWindow()) ? 0 : 1; }

int TextHoldRun() {
  // Under callgrind, the same marks as the program's own start, so that both kinds of window dump
  // what they cost up to the same point; timed runs watch nothing.
  StageWatch watch(QString{});
  if (UnderValgrind()) QCoreApplication::instance()->installEventFilter(&watch);
  const std::unique_ptr<QWidget> window = TextWindow();
  window->show();
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc != 2) return 2;
  // The program's own window starts with the program's heap settings.
  if (std::strncmp(argv[1], "form-", 5) == 0) KeepFreedMemoryForReuse();
  if (std::strcmp(argv[1], "form-stages") == 0) MarkStage("main");
  // Windows with text start as the programs do, with the process's own font configuration.
  // The program checks the window system before its toolkit starts, on the connection that its
  // display switch then keeps.
  if (std::strcmp(argv[1], "form-stages") == 0 && !GraphicalSessionFound(argc, argv)) return 1;
  UseOwnFontConfiguration(SizeladderFaces());
  QApplication application(argc, argv);
  if (std::strcmp(argv[1], "text-hold") == 0) return TextHoldRun();
  if (std::strcmp(argv[1], "form-stages") == 0)
    return RunWithStages<ExerciseWindow>(application, QStringLiteral("Image1"), SizeladderIcon);
  if (std::strcmp(argv[1], "form-start") == 0) return FormRun();
  if (std::strcmp(argv[1], "text-start") == 0) return TextRun();
  return 2;
}
