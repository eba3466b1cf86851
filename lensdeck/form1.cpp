#include "form1.h"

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
#include "tab_chain.h"
#include "slide_area.h"
#include "utf8_text.h"
#include "window_frame.h"
#include "window_placement.h"

TForm1* Form1 = nullptr;

namespace {

enum Kind {
  kButton,    // push button that springs back, worked with the mouse only
  kShape,     // indicator strip
  kImage,     // picture box drawing its own picture
  kDisplay,   // the slide display area, filled by show slide
  kHolder,    // hidden image holding a slide, never shown
  kLabel,     // text line
  kManifest,  // the visual-styles manifest: carried by the resource script, no control
};

enum Settings : unsigned { kPlain = 0, kAutoSize = 1, kTransparent = 2 };

// A shape's fill, or an image's picture.
enum Content {
  kNothing,
  kWhiteFill,
  kLimeFill,
  kFrame,
  kSlide0,
  kSlide1,
  kSlide2,
  kSlide3,
  kSlide4,
  kSlide5
};

using S = LessonSections;

struct ControlDefinition {
  std::string_view name;
  Kind kind;
  int left, top, width, height;
  std::string_view text;  // caption
  int font_pixels;        // Arial of this character height, grey text; 0 for no text
  void (LessonSections::*click)() = nullptr;  // the handler of a button's click
  unsigned settings = kPlain;
  Content content = kNothing;
};

// The window definition's controls in their order, which is their creation and stacking order:
// a later control is painted over an earlier one.
// clang-format off
constexpr ControlDefinition kControls[] = {
    // name, kind, left, top, width, height, text, font, click; settings, content
    {"SpeedButton1", kButton, 100, 698, 90, 25, "Галилей", 16, &S::SpeedButton1Click},
    {"SpeedButton2", kButton, 195, 698, 90, 25, "Кеплер", 16, &S::SpeedButton2Click},
    {"SpeedButton3", kButton, 290, 698, 90, 25, "Пример", 16, &S::SpeedButton3Click},
    {"SpeedButton4", kButton, 385, 698, 90, 25, "Увеличение", 16, &S::SpeedButton4Click},
    {"Shape_1", kShape, 100, 688, 90, 6, "", 0, nullptr, kPlain, kWhiteFill},
    {"Shape_2", kShape, 195, 688, 90, 6, "", 0, nullptr, kPlain, kWhiteFill},
    {"Shape_3", kShape, 290, 688, 90, 6, "", 0, nullptr, kPlain, kWhiteFill},
    {"Shape_4", kShape, 385, 688, 90, 6, "", 0, nullptr, kPlain, kWhiteFill},
    {"SpeedButton6", kButton, 959, 698, 113, 25, "выход", 16, &S::SpeedButton6Click},
    {"Image_main", kImage, 5, 5, 1067, 670, "", 0, nullptr, kAutoSize | kTransparent, kFrame},
    {"Label1", kLabel, 24, 22, 246, 27, "Телескоп - рефрактор", 24, nullptr,
        kAutoSize | kTransparent},
    {"Image_pics", kDisplay, 11, 68, 1055, 595, "", 0, nullptr, kAutoSize},
    {"Image1", kHolder, 872, 80, 33, 81, "", 0, nullptr, kPlain, kSlide1},
    {"Image2", kHolder, 912, 104, 17, 49, "", 0, nullptr, kPlain, kSlide2},
    {"Image3", kHolder, 936, 104, 9, 57, "", 0, nullptr, kPlain, kSlide3},
    {"Image4", kHolder, 952, 48, 9, 65, "", 0, nullptr, kPlain, kSlide4},
    {"Image0", kHolder, 880, 48, 9, 81, "", 0, nullptr, kPlain, kSlide0},
    {"SpeedButton5", kButton, 5, 698, 90, 25, "Рефрактор", 16, &S::SpeedButton5Click},
    {"Shape_0", kShape, 5, 688, 90, 6, "", 0, nullptr, kPlain, kLimeFill},
    {"SpeedButton7", kButton, 480, 698, 90, 25, "Рефлектор", 16, &S::SpeedButton7Click},
    {"Shape_5", kShape, 480, 688, 90, 6, "", 0, nullptr, kPlain, kWhiteFill},
    {"Image5", kHolder, 976, 48, 17, 89, "", 0, nullptr, kPlain, kSlide5},
    {"XPManifest1", kManifest, 0, 0, 0, 0, "", 0},
};
// clang-format on

// The window itself.
constexpr std::string_view kCaption = "Телескопы";
constexpr QPoint kDefinitionPosition{128, 0};      // replaced by the centring at the first show
constexpr QSize kDefinitionClientSize{1136, 722};  // replaced by FormCreate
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
    if (control.kind != kHolder && control.kind != kManifest)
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

std::span<const std::uint8_t> SlideFile(Content slide) {
  switch (slide) {
    case kSlide0:
      return lensdeck_pictures::slide0_jpg();
    case kSlide1:
      return lensdeck_pictures::slide1_jpg();
    case kSlide2:
      return lensdeck_pictures::slide2_jpg();
    case kSlide3:
      return lensdeck_pictures::slide3_jpg();
    case kSlide4:
      return lensdeck_pictures::slide4_jpg();
    case kSlide5:
      return lensdeck_pictures::slide5_jpg();
    default:
      return {};
  }
}

int SlideDigit(Content slide) { return slide - kSlide0; }

// The section a button selects; nullptr for «выход».
const LessonSection* SectionOfButton(std::string_view button) {
  for (const LessonSection& section : kLessonSections)
    if (section.button == button) return &section;
  return nullptr;
}

constexpr std::string_view kExitButton = "SpeedButton6";

}  // namespace

TForm1::TForm1() : slide_decoding_(SlideDecodingForScreen()) {
  Form1 = this;
  InstallLessonAccessibility();
  setWindowTitle(Text(kCaption));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  RequestFrame(*this, FrameKind::kSingle);
  setWindowOpacity(1.0);
  QPalette background = palette();
  background.setColor(QPalette::Window, kWhite);
  setPalette(background);
  setAutoFillBackground(true);
  QFont font = LessonFont(Typeface::kArial, kWindowFontPixels);
  setFont(font);
  UseGreyText(*this, QPalette::WindowText);
  move(kDefinitionPosition);
  SetClientSize(*this, kDefinitionClientSize);

  CreateControls();
  try {
    FormCreate();
  } catch (const std::exception& fault) {
    // As with any handler: the fault is shown and the window's creation goes on.
    ShowFaultMessage(this, QString::fromUtf8(fault.what()));
  }
}

TForm1::~TForm1() {
  hide();
  FormDestroy();
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::CreateControls() {
  for (const ControlDefinition& control : kControls) {
    QWidget* widget = nullptr;
    const QRect bounds(control.left, control.top, control.width, control.height);
    switch (control.kind) {
      case kButton: {
        auto* button = new CaptionButton(Text(control.text), this);
        button->setFont(LessonFont(Typeface::kArial, control.font_pixels));
        UseGreyText(*button, QPalette::ButtonText);
        // No focus until the keyboard is first used (Tab), and never from the mouse.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        // clicked: the left button pressed over the button and released over it, or Space or
        // Enter on the focused button.
        const LessonSection* section = SectionOfButton(control.name);
        QObject::connect(button, &QPushButton::clicked, this,
                         [this, click = control.click, section] {
                           (sections_.*click)();
                           if (section != nullptr) AnnounceSection(*this, section->index);
                         });
        const int number = control.name.back() - '0';
        speed_buttons_.at(number - 1) = button;
        widget = button;
        break;
      }
      case kShape: {
        auto* shape = new ShapeBox(this, kSilver, control.content == kLimeFill ? kLime : kWhite);
        shapes_.at(control.name.back() - '0') = shape;
        widget = shape;
        break;
      }
      case kImage: {
        auto* image = new ImageBox(this);
        image->SetAutoSize(control.settings & kAutoSize);
        image->setGeometry(bounds);
        image->SetPicture(FramePicture(control.settings & kTransparent));
        Image_main = image;
        widget = image;
        break;
      }
      case kDisplay:
        Image_pics = new SlideArea(this);
        widget = Image_pics;
        break;
      case kHolder:
        // Nothing is read yet: a slide's header is read when it is shown, so the slides not shown
        // keep their pages out of the program's memory.
        holders_.at(SlideDigit(control.content)) = SlideFile(control.content);
        break;
      case kLabel: {
        auto* label = new QLabel(Text(control.text), this);
        label->setTextFormat(Qt::PlainText);
        label->setFont(LessonFont(Typeface::kArial, control.font_pixels));
        UseGreyText(*label, QPalette::WindowText);
        Label1 = label;
        widget = label;
        break;
      }
      case kManifest:
        break;
    }
    if (widget == nullptr) continue;
    widget->setObjectName(Text(control.name));
    if (control.kind != kImage) widget->setGeometry(bounds);
    if ((control.settings & kAutoSize) && control.kind == kLabel) widget->adjustSize();
  }
  for (const LessonSection& section : kLessonSections)
    DescribeSection(*this, section.index, shapes_.at(section.index)->brush_colour() == kLime);
}

void TForm1::FormCreate() {
  // The whole window: the client width with a frame, the outer height with the title bar.
  saved_display_size_.SaveAndSwitch(kLessonScreenWidth, kLessonScreenHeight,
                                    {kClientWidth + kTypicalFrame.width(), kOuterHeight});
  FollowDisplayNews(*this, saved_display_size_);
  if (const QWidget* exit_button = findChild<QWidget*>(QStringLiteral("SpeedButton6")))
    KeepReachableWhenCut(*this, exit_button->geometry(), Text(kCutScreenTitle),
                         Text(kCutScreenMessage));
  SetClientWidth(*this, kClientWidth);
  SetOuterHeight(*this, kOuterHeight, kLeastClientHeight);
  QCoreApplication::processEvents();
  sections_.StartUp();
}

void TForm1::FormDestroy() { saved_display_size_.Restore(); }

void TForm1::SetIndicatorColour(int indicator, IndicatorColour colour) {
  shapes_.at(indicator)->SetBrushColour(colour == IndicatorColour::Lime ? kLime : kWhite);
  DescribeSection(*this, indicator, colour == IndicatorColour::Lime);
}

void TForm1::ShowSlide(int holder) {
  try {
    Image_pics->SetPicture(std::make_unique<SlidePicture>(JpegPicture(Image(holder)),
                                                          slide_decoding_,
                                                          HeldBytes::kProgramConstant));
  } catch (const DecodeError& fault) {
    Image_pics->ShowUnreadable(QString::fromUtf8(fault.what()));
  }
  DescribeSlide(*this, holder);
}

void TForm1::SetTitle(std::string_view title) {
  Label1->setText(Text(title));
  Label1->adjustSize();
}

void TForm1::CloseWindow() { close(); }

std::array<QPushButton*, 7> TForm1::TabChain() const {
  std::array<QPushButton*, 7> chain{};
  std::size_t at = 0;
  for (const LessonSection& section : kLessonSections)
    chain.at(at++) = findChild<QPushButton*>(Text(section.button), Qt::FindDirectChildrenOnly);
  chain.at(at) = findChild<QPushButton*>(Text(kExitButton), Qt::FindDirectChildrenOnly);
  return chain;
}

bool TForm1::focusNextPrevChild(bool next) {
  const std::array<QPushButton*, 7> chain = TabChain();
  for (QPushButton* button : chain) button->setFocusPolicy(Qt::TabFocus);
  NextInTabChain(chain, focusWidget(), next)
      ->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  if (EnterPressesFocusedButton(*event, focusWidget())) return;
  // Every typed character goes to the key handler; one outside ASCII cannot be Esc, which is all
  // the handler acts on.
  for (const QChar character : event->text()) {
    if (character.unicode() < 0x80) {
      const char typed = static_cast<char>(character.unicode());
      sections_.FormKeyPress(typed);
    }
  }
  event->accept();
}

void TForm1::showEvent(QShowEvent* event) {
  // Centred once, when first shown, on the display's size at that moment (the switched size).
  if (!shown_before_) {
    shown_before_ = true;
    CentreOnScreen(*this);
    RefitWhenFramed(*this, kOuterHeight, kLeastClientHeight);
  }
  QWidget::showEvent(event);
}
