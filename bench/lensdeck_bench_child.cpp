// One measured run in a process of its own, on the offscreen platform with a recording display:
//   form-start   build the lesson window, show it and paint it once, exit
//   text-start   an empty white window of the lesson window's size with one line of the title's
//                text in the title's face: what any window that draws text pays for the font
//                machinery
//   form-visit   form-start, then every section twice, each slide painted, exit
// The parent reads the time; the child prints its peak resident memory ("peak <KiB>").
// For the measurements through a real X server, three runs that stay until SIGTERM ends them:
//   text-hold    the text-start window, shown and left to the message loop
//   switch-hold  an empty window with six buttons where the section buttons stand, each showing
//                its slide, decoded before the window is shown, where the slides stand: a slide
//                switch without its decode
//   form-stages  the program's own main block, marking each stage of its start (stage_clock.h)
//   start-decodes  the frame and slide 0 decoded as the program's start decodes them, in a fresh
//                process whose toolkit is up, as the program's is when it decodes them; prints
//                "decodes <ms>"
// The empty window itself, the floor of every ratio, is a program of its own (empty_window.cpp).
// Under callgrind text-hold marks the same stages as form-stages, and start-decodes
// dumps its counts before and after its decodes, so that bench/instructions.sh can count every
// kind's instructions up to the same point.
#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QWidget>
#include <QWindow>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "banded_drawing.h"
#include "fonts.h"
#include "frame_picture.h"
#include "graphical_session.h"
#include "heap_reuse.h"
#include "jpeg_picture.h"
#include "lensdeck_pictures.h"
#include "lensdeck_program.h"
#include "lesson_layout.h"
#include "lesson_window.h"
#include "main_block.h"
#include "paint_counter.h"
#include "peak_memory.h"
#include "recording_display.h"
#include "slide_area.h"
#include "staged_run.h"
#include "white_window.h"

namespace {

int WindowRun(bool visit) {
  RecordingDisplay display;
  ScopedDisplayBackend backend(display);
  auto window = std::make_unique<LessonWindow>();
  if (!ShowAndPaint(*window) || window->slide_area()->slide_paints() != 1) return 1;
  if (visit) {
    constexpr int kRounds = 2;
    for (int round = 0; round < kRounds; ++round) {
      for (int section = 0; section < kSectionCount; ++section) {
        window->section_button(section)->click();
        window->slide_area()->repaint();
      }
    }
    if (window->slide_area()->slide_paints() != 1 + kRounds * kSectionCount) return 1;
  }
  window.reset();
  return 0;
}

std::unique_ptr<QWidget> TextWindow() {
  std::unique_ptr<QWidget> window = WhiteWindow(kLessonWindow);
  auto* title = new QLabel(QString::fromUtf8("Телескоп-рефрактор"), window.get());
  title->setFont(LessonFont(Typeface::kArial, 24));
  title->move(24, 22);
  title->adjustSize();
  return window;
}

int TextRun() { return ShowAndPaint(*TextWindow()) ? 0 : 1; }

// Every section's slide, decoded once, shown one at a time.
class DecodedSlides : public QWidget {
 public:
  explicit DecodedSlides(QWidget* parent) : QWidget(parent) {
    for (std::size_t i = 0; i < kLessonSections.size(); ++i)
      slides_[i] = SlidePicture(JpegPicture(lensdeck_pictures::File(kLessonSections[i].slide)),
                                SlideDecoding::kRgb)
                       .Image();
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(
        QRect(QPoint(lesson_layout::kSlideLeft, lesson_layout::kSlideTop), slides_[0].size()));
  }

  void Show(std::size_t slide) {
    shown_ = slide;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    DrawInBands(painter, slides_[shown_], event->region());
  }

 private:
  std::array<QImage, kSectionCount> slides_;
  std::size_t shown_ = 0;
};

int SwitchRun() {
  const std::unique_ptr<QWidget> window = WhiteWindow(kLessonWindow);
  auto* slides = new DecodedSlides(window.get());
  for (int i = 0; i < kSectionCount; ++i) {
    auto* button = new QPushButton(QStringLiteral("%1").arg(i), window.get());
    button->setFont(LessonFont(Typeface::kArial, 16));
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(lesson_layout::ButtonLeft(i), lesson_layout::kButtonTop,
                        lesson_layout::kButtonWidth, lesson_layout::kButtonHeight);
    QObject::connect(button, &QPushButton::clicked, slides,
                     [slides, i] { slides->Show(static_cast<std::size_t>(i)); });
  }
  window->show();
  return QApplication::exec();
}

// A new process takes every page of its pictures and of the decoder's buffers fresh from the
// system, and runs the decoders' code for the first time; a long-running process that decodes
// again and again reuses both.
int StartDecodesRun() {
  DumpInstructions("toolkit_ready");
  const auto start = std::chrono::steady_clock::now();
  const QImage frame = FramePicture(true);
  SlidePicture slide(JpegPicture(lensdeck_pictures::slide0_jpg()), SlideDecoding::kRgb);
  const QImage& pixels = slide.Image();
  const std::chrono::duration<double, std::milli> elapsed =
      std::chrono::steady_clock::now() - start;
  DumpInstructions("decoded");
  if (frame.isNull() || pixels.isNull()) return 1;
  std::printf("decodes %.3f\n", elapsed.count());
  return 0;
}

int TextHoldRun() {
  // Under callgrind, the same marks as the program's own start, so that both kinds of window dump
  // what they cost up to the same point; timed runs watch nothing.
  StageWatch watch(QString{});
  if (UnderValgrind()) QCoreApplication::instance()->installEventFilter(&watch);
  const std::unique_ptr<QWidget> window = TextWindow();
  window->show();
  return QApplication::exec();
}

int Run(QApplication& application, const char* mode) {
  if (std::strcmp(mode, "text-hold") == 0) return TextHoldRun();
  if (std::strcmp(mode, "switch-hold") == 0) return SwitchRun();
  if (std::strcmp(mode, "form-stages") == 0)
    return RunWithStages<LessonWindow>(application, QStringLiteral("Image_pics"), LensdeckIcon);
  if (std::strcmp(mode, "start-decodes") == 0) return StartDecodesRun();
  if (std::strcmp(mode, "form-start") == 0) return WindowRun(false);
  if (std::strcmp(mode, "form-visit") == 0) return WindowRun(true);
  if (std::strcmp(mode, "text-start") == 0) return TextRun();
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "form-stages") == 0) MarkStage("main");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc != 2) return 2;
  // The program's own window and decodes start with the program's heap settings.
  if (std::strncmp(argv[1], "form-", 5) == 0 || std::strcmp(argv[1], "start-decodes") == 0)
    KeepFreedMemoryForReuse();
  // Windows with text start as the programs do, with the process's own font configuration.
  // The program checks the window system before its toolkit starts, on the connection that its
  // display switch then keeps.
  if (std::strcmp(argv[1], "form-stages") == 0 && !GraphicalSessionFound(argc, argv)) return 1;
  UseOwnFontConfiguration(LensdeckFaces());
  int code = 0;
  {
    QApplication application(argc, argv);
    code = Run(application, argv[1]);
  }
  std::printf("peak %ld\n", PeakResidentKib("/proc/self/status"));
  return code;
}
