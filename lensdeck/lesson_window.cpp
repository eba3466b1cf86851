#include "lesson_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <algorithm>
#include <exception>
#include <span>

#include "caption_button.h"
#include "decode_error.h"
#include "display_news.h"
#include "fault_message.h"
#include "fonts.h"
#include "frame_picture.h"
#include "image_box.h"
#include "jpeg_picture.h"
#include "lensdeck_pictures.h"
#include "lesson_accessibility.h"
#include "shape_box.h"
#include "slide_area.h"
#include "tab_chain.h"
#include "utf8_text.h"
#include "window_frame.h"
#include "window_placement.h"

namespace {

enum Kind {
  kSectionButton,  // push button selecting its section, springs back, worked with the mouse only
  kExitButton,     // «выход», a push button like the section buttons
  kIndicator,      // a section's indicator strip
  kFrame,          // the frame picture, drawn by a picture box
  kSlideArea,      // the slide display area, filled by show slide
  kSlideHolder,    // hidden image holding a section's slide, never shown
  kTitle,          // the title line
  kManifest,       // the visual-styles manifest: carried by the resource script, no control
};

enum Settings : unsigned { kPlain = 0, kAutoSize = 1, kTransparent = 2, kLit = 4 };

struct ControlDefinition {
  std::string_view name;  // the definition's name, the control's object name
  Kind kind;
  int left, top, width, height;
  int section;            // the section of a section button, indicator or slide holder; or -1
  std::string_view text;  // caption of a button or title line other than a section button's
  int font_pixels;        // Arial of this character height, grey text; 0 for no text
  unsigned settings;
};

// The window definition's controls in their order, which is their creation and stacking order:
// a later control is painted over an earlier one. A section button takes its caption from its
// section; an indicator marked lit starts lime, the others white.
// clang-format off
constexpr ControlDefinition kControls[] = {
    // name, kind, left, top, width, height, section, text, font, settings
    {"SpeedButton1", kSectionButton, 100, 698, 90, 25, 1, "", 16, kPlain},
    {"SpeedButton2", kSectionButton, 195, 698, 90, 25, 2, "", 16, kPlain},
    {"SpeedButton3", kSectionButton, 290, 698, 90, 25, 3, "", 16, kPlain},
    {"SpeedButton4", kSectionButton, 385, 698, 90, 25, 4, "", 16, kPlain},
    {"Shape_1", kIndicator, 100, 688, 90, 6, 1, "", 0, kPlain},
    {"Shape_2", kIndicator, 195, 688, 90, 6, 2, "", 0, kPlain},
    {"Shape_3", kIndicator, 290, 688, 90, 6, 3, "", 0, kPlain},
    {"Shape_4", kIndicator, 385, 688, 90, 6, 4, "", 0, kPlain},
    {"SpeedButton6", kExitButton, 959, 698, 113, 25, -1, "выход", 16, kPlain},
    {"Image_main", kFrame, 5, 5, 1067, 670, -1, "", 0, kAutoSize | kTransparent},
    {"Label1", kTitle, 24, 22, 246, 27, -1, "Телескоп - рефрактор", 24, kAutoSize | kTransparent},
    {"Image_pics", kSlideArea, 11, 68, 1055, 595, -1, "", 0, kAutoSize},
    {"Image1", kSlideHolder, 872, 80, 33, 81, 1, "", 0, kPlain},
    {"Image2", kSlideHolder, 912, 104, 17, 49, 2, "", 0, kPlain},
    {"Image3", kSlideHolder, 936, 104, 9, 57, 3, "", 0, kPlain},
    {"Image4", kSlideHolder, 952, 48, 9, 65, 4, "", 0, kPlain},
    {"Image0", kSlideHolder, 880, 48, 9, 81, 0, "", 0, kPlain},
    {"SpeedButton5", kSectionButton, 5, 698, 90, 25, 0, "", 16, kPlain},
    {"Shape_0", kIndicator, 5, 688, 90, 6, 0, "", 0, kLit},
    {"SpeedButton7", kSectionButton, 480, 698, 90, 25, 5, "", 16, kPlain},
    {"Shape_5", kIndicator, 480, 688, 90, 6, 5, "", 0, kPlain},
    {"Image5", kSlideHolder, 976, 48, 17, 89, 5, "", 0, kPlain},
    {"XPManifest1", kManifest, 0, 0, 0, 0, -1, "", 0, kPlain},
};
// clang-format on

// How many controls of `kind` belong to `section`; every section has one button, one indicator
// and one slide holder, and the window one title line, slide area, frame and exit button.
constexpr int CountOf(Kind kind, int section = -1) {
  int count = 0;
  for (const ControlDefinition& control : kControls)
    count += control.kind == kind && control.section == section;
  return count;
}
constexpr bool EverySectionHasItsControls() {
  for (int section = 0; section < kSectionCount; ++section)
    if (CountOf(kSectionButton, section) != 1 || CountOf(kIndicator, section) != 1 ||
        CountOf(kSlideHolder, section) != 1)
      return false;
  return CountOf(kSectionButton) == 0 && CountOf(kIndicator) == 0 && CountOf(kSlideHolder) == 0 &&
         CountOf(kExitButton) == 1 && CountOf(kTitle) == 1 && CountOf(kSlideArea) == 1 &&
         CountOf(kFrame) == 1;
}
static_assert(EverySectionHasItsControls(),
              "kControls lists one button, one indicator and one slide holder for each section of "
              "kLessonSections, and one of each of the window's own controls");

// The window itself.
constexpr std::string_view kCaption = "Телескопы";
constexpr int kWindowFontPixels = 19;
constexpr std::uint16_t kLessonScreenWidth = 1152, kLessonScreenHeight = 864;
// Told to the teacher where the screen cannot show the whole window.
constexpr char kCutScreenTitle[] = "Телескопы: размер экрана";
constexpr char kCutScreenMessage[] =
    "Этот экран не может показать урок целиком: у него нет размера 1152 × 864 и нет другого, "
    "в котором окно урока поместилось бы. Часть окна не видна, но его заголовок и кнопка "
    "«выход» остаются на экране.\n\n"
    "Чтобы урок был виден целиком, покажите его на экране или проекторе, у которого есть размер "
    "1152 × 864 или больший: сделайте его основным экраном и запустите урок снова.";
constexpr int kClientWidth = 1077;
constexpr int kOuterHeight = 780;

// The lowest edge of the controls that are shown; the bottom row ends there. A frame taller than
// any common theme's (a window manager that counts an invisible shadow as frame) would leave a
// client of less than that at the outer height, and the row would be cut off; the client is
// never made shorter.
constexpr int ShownControlsBottom() {
  int bottom = 0;
  for (const ControlDefinition& control : kControls)
    if (control.kind != kSlideHolder && control.kind != kManifest)
      bottom = std::max(bottom, control.top + control.height);
  return bottom;
}
constexpr int kLeastClientHeight = ShownControlsBottom();
static_assert(kLeastClientHeight == 723, "the bottom row ends at 723");

const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kLime(0x00, 0xFF, 0x00);
const QColor kSilver(0xC0, 0xC0, 0xC0);

// The platform's grey-text colour. Qt's Windows theme gives disabled text exactly the system's
// grey text; the other themes have no such colour and draw disabled text too faint for a class
// to read (#BEBEBE under Fusion), so there the classic system grey stands in.
QColor GreyText() {
  if (QGuiApplication::platformName() == QLatin1String("windows"))
    return QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
  return QColor(0x80, 0x80, 0x80);
}

void UseGreyText(QWidget& control, QPalette::ColorRole role) {
  QPalette palette = control.palette();
  palette.setColor(QPalette::Active, role, GreyText());
  palette.setColor(QPalette::Inactive, role, GreyText());
  control.setPalette(palette);
}

}  // namespace

LessonWindow::LessonWindow() : slide_decoding_(SlideDecodingForScreen()) {
  InstallLessonAccessibility();
  setWindowTitle(Text(kCaption));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  RequestFrame(*this, FrameKind::kSingle);
  QPalette background = palette();
  background.setColor(QPalette::Window, kWhite);
  setPalette(background);
  setAutoFillBackground(true);
  QFont font = LessonFont(Typeface::kArial, kWindowFontPixels);
  setFont(font);
  UseGreyText(*this, QPalette::WindowText);
  // The size is set by SwitchDisplayAndStart, for the switched display; the place at the first
  // show, centred on it.

  CreateControls();
  try {
    SwitchDisplayAndStart();
  } catch (const std::exception& fault) {
    // As with any handler: the fault is shown and the window's creation goes on.
    ShowFaultMessage(this, QString::fromUtf8(fault.what()));
  }
}

LessonWindow::~LessonWindow() {
  hide();
  saved_display_size_.Restore();
}

void LessonWindow::CreateControls() {
  for (const ControlDefinition& control : kControls) {
    QWidget* widget = nullptr;
    const QRect bounds(control.left, control.top, control.width, control.height);
    switch (control.kind) {
      case kSectionButton:
      case kExitButton: {
        const int section = control.section;
        const std::string_view caption =
            control.kind == kSectionButton ? kLessonSections.at(section).caption : control.text;
        auto* button = new CaptionButton(Text(caption), this);
        button->setFont(LessonFont(Typeface::kArial, control.font_pixels));
        UseGreyText(*button, QPalette::ButtonText);
        // No focus until the keyboard is first used (Tab), and never from the mouse.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        // clicked: the left button pressed over the button and released over it, or Space or
        // Enter on the focused button.
        if (control.kind == kSectionButton) {
          QObject::connect(button, &QPushButton::clicked, this, [this, section] {
            sections_.SelectSection(section);
            AnnounceSection(*this, section);
          });
          section_buttons_.at(section) = button;
        } else {
          QObject::connect(button, &QPushButton::clicked, this, [this] { sections_.Exit(); });
          exit_button_ = button;
        }
        widget = button;
        break;
      }
      case kIndicator: {
        auto* indicator = new ShapeBox(this, kSilver, control.settings & kLit ? kLime : kWhite);
        indicators_.at(control.section) = indicator;
        widget = indicator;
        break;
      }
      case kFrame:
        frame_ = new ImageBox(this);
        frame_->SetAutoSize(control.settings & kAutoSize);
        frame_->setGeometry(bounds);
        frame_->SetPicture(FramePicture(control.settings & kTransparent));
        widget = frame_;
        break;
      case kSlideArea:
        slide_area_ = new SlideArea(this);
        widget = slide_area_;
        break;
      case kSlideHolder:
        // Nothing is read yet: a slide's header is read when it is shown, so the slides not shown
        // keep their pages out of the program's memory.
        held_slides_.at(control.section) =
            lensdeck_pictures::File(kLessonSections.at(control.section).slide);
        break;
      case kTitle:
        title_ = new QLabel(Text(control.text), this);
        title_->setTextFormat(Qt::PlainText);
        title_->setFont(LessonFont(Typeface::kArial, control.font_pixels));
        UseGreyText(*title_, QPalette::WindowText);
        widget = title_;
        break;
      case kManifest:
        break;
    }
    if (widget == nullptr) continue;
    widget->setObjectName(Text(control.name));
    // The frame box took its bounds before its picture, which may size it.
    if (control.kind != kFrame) widget->setGeometry(bounds);
    if ((control.settings & kAutoSize) && control.kind == kTitle) widget->adjustSize();
  }
  for (int section = 0; section < kSectionCount; ++section)
    DescribeSection(*indicators_.at(section), *section_buttons_.at(section), section,
                    indicators_.at(section)->brush_colour() == kLime);
}

void LessonWindow::SwitchDisplayAndStart() {
  // The whole window: the client width with a frame, the outer height with the title bar.
  saved_display_size_.SaveAndSwitch(kLessonScreenWidth, kLessonScreenHeight,
                                    {kClientWidth + kTypicalFrame.width(), kOuterHeight});
  FollowDisplayNews(*this, saved_display_size_);
  KeepReachableWhenCut(*this, exit_button_->geometry(), Text(kCutScreenTitle),
                       Text(kCutScreenMessage));
  SetClientWidth(*this, kClientWidth);
  SetOuterHeight(*this, kOuterHeight, kLeastClientHeight);
  QCoreApplication::processEvents();
  sections_.ShowFirstSection();
}

void LessonWindow::SetIndicatorColour(int section, IndicatorColour colour) {
  indicators_.at(section)->SetBrushColour(colour == IndicatorColour::Lime ? kLime : kWhite);
  DescribeSection(*indicators_.at(section), *section_buttons_.at(section), section,
                  colour == IndicatorColour::Lime);
}

void LessonWindow::ShowSlide(int section) {
  try {
    slide_area_->SetPicture(std::make_unique<SlidePicture>(
        JpegPicture(held_slide(section)), slide_decoding_, HeldBytes::kProgramConstant));
  } catch (const DecodeError& fault) {
    slide_area_->ShowUnreadable(QString::fromUtf8(fault.what()));
  }
  DescribeSlide(*slide_area_, section);
}

void LessonWindow::SetTitle(std::string_view title) {
  title_->setText(Text(title));
  title_->adjustSize();
}

void LessonWindow::CloseWindow() { close(); }

LessonWindow::TabOrder LessonWindow::TabChain() const {
  TabOrder chain{};
  std::copy(section_buttons_.begin(), section_buttons_.end(), chain.begin());
  chain.back() = exit_button_;
  return chain;
}

bool LessonWindow::focusNextPrevChild(bool next) {
  const TabOrder chain = TabChain();
  for (QPushButton* button : chain) button->setFocusPolicy(Qt::TabFocus);
  NextInTabChain(chain, focusWidget(), next)
      ->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

void LessonWindow::keyPressEvent(QKeyEvent* event) {
  if (EnterPressesFocusedButton(*event, focusWidget())) return;
  // Every typed character goes to the key handler; one outside ASCII cannot be Esc, which is all
  // the handler acts on.
  for (const QChar character : event->text()) {
    if (character.unicode() < 0x80) sections_.CloseOnEscape(static_cast<char>(character.unicode()));
  }
  event->accept();
}

void LessonWindow::showEvent(QShowEvent* event) {
  // Centred once, when first shown, on the display's size at that moment (the switched size).
  if (!shown_before_) {
    shown_before_ = true;
    CentreOnScreen(*this);
    RefitWhenFramed(*this, kOuterHeight, kLeastClientHeight);
  }
  QWidget::showEvent(event);
}
