// The lesson window on the offscreen platform, against a recording display.
#include "lesson_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "announcement.h"
#include "caption_ink.h"
#include "fault_message.h"
#include "gif_picture.h"
#include "image_box.h"
#include "lensdeck_pictures.h"
#include "offscreen_app.h"
#include "recording_display.h"
#include "shape_box.h"
#include "slide_area.h"

namespace {

constexpr ScreenSize kStartSize{1920, 1080};
constexpr ScreenSize kLessonSize{1152, 864};
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kLime = qRgb(0, 255, 0);
const QRgb kSilver = qRgb(192, 192, 192);

class LessonWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OffscreenApp();
    form_ = std::make_unique<LessonWindow>();
  }
  void TearDown() override { form_.reset(); }

  QImage Grab() const { return form_->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  QPushButton* Button(const char* name) const { return form_->findChild<QPushButton*>(name); }

  void ShowAndWait() {
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  }

  RecordingDisplay display_{kStartSize};
  ScopedDisplayBackend backend_{display_};
  std::unique_ptr<LessonWindow> form_;
};

// The section buttons as the pupil sees them, left to right.
struct SectionButton {
  const char* button;
  int section;
  const char* title;
  std::span<const std::uint8_t> (*slide)();
};

const SectionButton kSectionButtons[] = {
    {"SpeedButton5", 0, "Телескоп-рефрактор", &lensdeck_pictures::slide0_jpg},
    {"SpeedButton1", 1, "Телескоп-рефрактор Галилея", &lensdeck_pictures::slide1_jpg},
    {"SpeedButton2", 2, "Телескоп-рефрактор Кеплера", &lensdeck_pictures::slide2_jpg},
    {"SpeedButton3", 3, "Изображение человека, идущего по дорожке", &lensdeck_pictures::slide3_jpg},
    {"SpeedButton4", 4, "Увеличение телескопа", &lensdeck_pictures::slide4_jpg},
    {"SpeedButton7", 5, "Телескоп-рефлектор", &lensdeck_pictures::slide5_jpg},
};

// Whether the window shows `slide` 1:1 with its top-left corner at 11, 68.
::testing::AssertionResult ShowsSlide(const QImage& window, std::span<const std::uint8_t> slide) {
  const RgbBitmap expected = JpegPicture(slide).DecodeRgb();
  for (int y = 0; y < expected.height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(window.constScanLine(68 + y)) + 11;
    const std::uint8_t* want =
        expected.pixels.data() + static_cast<std::size_t>(y) * expected.width * 3;
    for (int x = 0; x < expected.width; ++x, want += 3) {
      if (qRed(row[x]) != want[0] || qGreen(row[x]) != want[1] || qBlue(row[x]) != want[2])
        return ::testing::AssertionFailure()
               << "slide pixel " << x << "," << y << " is #" << std::hex << (row[x] & 0xFFFFFF);
    }
  }
  return ::testing::AssertionSuccess();
}

QRgb IndicatorFill(const QImage& window, int indicator) {
  const int left = 5 + 95 * indicator;
  return window.pixel(left + 45, 690);
}

std::vector<QRgb> IndicatorFills(const QImage& window) {
  std::vector<QRgb> fills;
  for (int i = 0; i < kSectionCount; ++i) fills.push_back(IndicatorFill(window, i));
  return fills;
}

std::vector<QRgb> OnlyLime(int indicator) {
  std::vector<QRgb> fills(kSectionCount, kWhite);
  fills.at(indicator) = kLime;
  return fills;
}

TEST_F(LessonWindowTest, EveryControlStandsWhereTheDefinitionPutsIt) {
  struct Placement {
    const char* name;
    QRect bounds;
  };
  const Placement kPlacements[] = {
      {"SpeedButton1", {100, 698, 90, 25}},  {"SpeedButton2", {195, 698, 90, 25}},
      {"SpeedButton3", {290, 698, 90, 25}},  {"SpeedButton4", {385, 698, 90, 25}},
      {"Shape_1", {100, 688, 90, 6}},        {"Shape_2", {195, 688, 90, 6}},
      {"Shape_3", {290, 688, 90, 6}},        {"Shape_4", {385, 688, 90, 6}},
      {"SpeedButton6", {959, 698, 113, 25}}, {"Image_main", {5, 5, 1067, 670}},
      {"Label1", {24, 22, -1, -1}},          {"Image_pics", {11, 68, 1055, 595}},
      {"SpeedButton5", {5, 698, 90, 25}},    {"Shape_0", {5, 688, 90, 6}},
      {"SpeedButton7", {480, 698, 90, 25}},  {"Shape_5", {480, 688, 90, 6}},
  };
  // Creation order is stacking order: the window's children come in the definition's order.
  const QList<QWidget*> children = form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(children.size(), static_cast<qsizetype>(std::size(kPlacements)));
  for (std::size_t i = 0; i < std::size(kPlacements); ++i) {
    const Placement& place = kPlacements[i];
    SCOPED_TRACE(place.name);
    EXPECT_EQ(children[static_cast<qsizetype>(i)]->objectName(), QString(place.name));
    const QRect bounds = children[static_cast<qsizetype>(i)]->geometry();
    EXPECT_EQ(bounds.topLeft(), place.bounds.topLeft());
    if (place.bounds.width() > 0) {
      EXPECT_EQ(bounds.size(), place.bounds.size());
    }
  }
  // The client width and the outer height set for the switched display, the frame and title bar
  // that the platform reports included (the offscreen platform gives every window a thin frame).
  // The frame picture and the exit button both end 5 pixels before the client area's right edge.
  const QMargins frame = form_->windowHandle()->frameMargins();
  EXPECT_EQ(form_->width(), 1077);
  EXPECT_EQ(form_->height() + frame.top() + frame.bottom(), 780);
  EXPECT_EQ(form_->minimumSize(), form_->size());  // the normal size is the smallest
  EXPECT_EQ(form_->width() - form_->frame()->geometry().right() - 1, 5);
  EXPECT_EQ(form_->width() - Button("SpeedButton6")->geometry().right() - 1, 5);
}

TEST_F(LessonWindowTest, WindowCarriesItsCaptionColourAndStyle) {
  EXPECT_EQ(form_->windowTitle(), QString("Телескопы"));
  EXPECT_TRUE(form_->windowFlags() & Qt::WindowStaysOnTopHint);
  for (Qt::WindowType box : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                             Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint})
    EXPECT_TRUE(form_->windowFlags() & box);
  EXPECT_EQ(form_->windowOpacity(), 1.0);
  // White below the bottom row.
  const QImage window = Grab();
  EXPECT_EQ(window.pixel(500, 770), kWhite);
  EXPECT_EQ(window.pixel(1074, 300), kWhite);
}

TEST_F(LessonWindowTest, ButtonsAndTitleUseArialOrItsMetricTwinInGrey) {
  // Off Windows there is no system grey text; the classic one keeps the captions legible.
  const QColor grey(0x80, 0x80, 0x80);
  for (const char* name : {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4",
                           "SpeedButton5", "SpeedButton6", "SpeedButton7"}) {
    SCOPED_TRACE(name);
    QPushButton* button = Button(name);
    ASSERT_NE(button, nullptr);
    const QFontInfo face(button->font());
    EXPECT_TRUE(face.family() == "Arial" || face.family() == "Liberation Sans")
        << face.family().toStdString();
    EXPECT_EQ(face.pixelSize(), 16);
    EXPECT_EQ(button->palette().color(QPalette::Active, QPalette::ButtonText), grey);
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(button->icon().isNull());
    EXPECT_FALSE(button->isCheckable());
  }
  const QFontInfo title_face(form_->title()->font());
  EXPECT_TRUE(title_face.family() == "Arial" || title_face.family() == "Liberation Sans");
  EXPECT_EQ(title_face.pixelSize(), 24);
  EXPECT_EQ(form_->title()->palette().color(QPalette::Active, QPalette::WindowText), grey);
}

// Each button's caption is drawn whole, centred on the button: none of its ink is cut off at
// either end («Увеличение» nearly fills its 90 pixels).
TEST_F(LessonWindowTest, EveryCaptionIsDrawnWhole) {
  ShowAndWait();
  std::vector<QPushButton*> buttons;
  for (QPushButton* button : form_->TabChain()) buttons.push_back(button);
  for (const CaptionInk& ink : MeasureCaptionInkUnderEachStyle(buttons)) {
    RecordProperty(ink.style.toStdString() + " " + ink.text.toStdString(),
                   ink.Figures().toStdString());
    EXPECT_TRUE(ink.Whole()) << ink.Figures().toStdString();
  }
}

TEST_F(LessonWindowTest, StartsWithSectionZeroAndSlideStillCompressed) {
  EXPECT_EQ(display_.requests(), (std::vector<ScreenSize>{kLessonSize}));
  EXPECT_EQ(form_->title()->text(), QString("Телескоп-рефрактор"));
  ASSERT_NE(form_->slide_area()->picture(), nullptr);
  EXPECT_FALSE(form_->slide_area()->picture()->decoded());
  EXPECT_EQ(SlidePicture::LiveDecoded(), 0);
  for (int i = 0; i < kSectionCount; ++i)
    EXPECT_EQ(form_->indicator(i)->brush_colour().rgb(), i == 0 ? kLime : kWhite) << i;

  ShowAndWait();
  // The frame centred on the switched screen.
  const QRect outer = form_->frameGeometry();
  EXPECT_EQ(outer.height(), 780);
  EXPECT_EQ(outer.topLeft(), QPoint((1152 - outer.width()) / 2, (864 - 780) / 2));
  QTRY_VERIFY(form_->slide_area()->picture()->decoded());
  EXPECT_EQ(SlidePicture::LiveDecoded(), 1);
  const QImage window = Grab();
  EXPECT_TRUE(ShowsSlide(window, lensdeck_pictures::slide0_jpg()));
  EXPECT_EQ(IndicatorFills(window), OnlyLime(0));
}

TEST_F(LessonWindowTest, RefusedSwitchCentresOnTheUnswitchedScreen) {
  form_.reset();
  display_.RefuseRequests(true);
  form_ = std::make_unique<LessonWindow>();
  ShowAndWait();
  const QRect outer = form_->frameGeometry();
  EXPECT_EQ(outer.topLeft(), QPoint((1920 - outer.width()) / 2, (1080 - 780) / 2));
}

TEST_F(LessonWindowTest, EachSectionButtonShowsItsStripTitleAndSlide) {
  ShowAndWait();
  const int title_height = form_->title()->height();
  // Twice round, so that every section is also selected while another is on show.
  for (int round = 0; round < 2; ++round) {
    for (const SectionButton& section : kSectionButtons) {
      SCOPED_TRACE(section.button);
      QTest::mouseClick(Button(section.button), Qt::LeftButton);
      const SlidePicture* picture = form_->slide_area()->picture();
      ASSERT_NE(picture, nullptr);
      // A fresh copy sharing the holder's bytes, decoded only when drawn.
      EXPECT_FALSE(picture->decoded());
      EXPECT_EQ(picture->jpeg().data().data(), form_->held_slide(section.section).data());
      EXPECT_EQ(SlidePicture::LiveDecoded(), 0);

      const QImage window = Grab();
      EXPECT_EQ(SlidePicture::LiveDecoded(), 1);
      EXPECT_EQ(IndicatorFills(window), OnlyLime(section.section));
      EXPECT_TRUE(ShowsSlide(window, section.slide()));
      EXPECT_EQ(form_->slide_area()->geometry(), QRect(11, 68, 1055, 595));

      const QString title = QString::fromUtf8(section.title);
      EXPECT_EQ(form_->title()->text(), title);
      EXPECT_EQ(form_->title()->pos(), QPoint(24, 22));
      const int advance = QFontMetrics(form_->title()->font()).horizontalAdvance(title);
      EXPECT_NEAR(form_->title()->width(), advance, 1);
      EXPECT_EQ(form_->title()->height(), title_height);
    }
  }
  // No selection leaves a holder decoded: only the slide on show holds pixels.
  EXPECT_FALSE(form_->held_slide(3).empty());
}

TEST_F(LessonWindowTest, TellsAScreenReaderTheSectionOnShowAndWhatItsSlideSays) {
  ShowAndWait();
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form_.get());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Телескопы"));
  QAccessibleInterface* slide = QAccessible::queryAccessibleInterface(form_->slide_area());
  EXPECT_EQ(slide->role(), QAccessible::Graphic);
  // How each slide's text begins, and a word of its end; slide 3 first says what it shows.
  const std::pair<const char*, const char*> kSays[] = {
      {"Рефрактор - оптический телескоп, в котором для собирания", "преломления света."},
      {"Первый телескоп-рефрактор построил в 1609 году Галилео Галилей.", "диска Сатурна."},
      {"Телескоп-рефрактор\nлат. refractus - преломление\nВ\u00A01611 году", "\nсобирающие линзы"},
      {"Фотография: зимний лес", "\nПеревернутое изображение человека"},
      {"Диаметр объектива D и его фокусное", "составлена карта Марса."},
      {"Рефлектор - оптический телескоп", "Тип: рефлектор, оптический"},
  };
  for (const SectionButton& section : kSectionButtons) {
    SCOPED_TRACE(section.button);
    QTest::mouseClick(Button(section.button), Qt::LeftButton);
    // Named apart from the title line, which reads the title.
    const QString caption = Button(section.button)->text();
    EXPECT_EQ(slide->text(QAccessible::Name), QStringLiteral("Слайд раздела «%1»").arg(caption));
    const QString says = slide->text(QAccessible::Description);
    const auto& [begins, ends] = kSays[section.section];
    EXPECT_TRUE(says.startsWith(QString::fromUtf8(begins))) << says.toStdString();
    EXPECT_TRUE(says.endsWith(QString::fromUtf8(ends))) << says.toStdString();
    // The click is spoken: the section, its title and its slide's text.
    EXPECT_EQ(
        LastAnnouncement(*form_),
        QStringLiteral("Раздел «%1». %2. %3").arg(caption, QString::fromUtf8(section.title), says));
    // Only the strip and the button of the section on show say so.
    for (const SectionButton& other : kSectionButtons) {
      const QString mark =
          other.section == section.section ? QStringLiteral("раздел на экране") : QString();
      QAccessibleInterface* strip =
          QAccessible::queryAccessibleInterface(form_->indicator(other.section));
      EXPECT_EQ(strip->text(QAccessible::Description), mark) << other.button;
      QAccessibleInterface* button = QAccessible::queryAccessibleInterface(Button(other.button));
      EXPECT_EQ(button->text(QAccessible::Description), mark) << other.button;
      EXPECT_EQ(button->text(QAccessible::Name), Button(other.button)->text());
    }
  }
  // Until the keyboard is used nothing takes the focus: the mouse clicks took none.
  for (QWidget* control : form_->findChildren<QWidget*>())
    EXPECT_EQ(control->focusPolicy(), Qt::NoFocus) << control->objectName().toStdString();
}

TEST_F(LessonWindowTest, TitleLineIsAsWideAsItsText) {
  QTest::mouseClick(Button("SpeedButton7"), Qt::LeftButton);
  const int short_width = form_->title()->width();
  QTest::mouseClick(Button("SpeedButton3"), Qt::LeftButton);
  EXPECT_GT(form_->title()->width(), short_width * 3 / 2);
  // The title is drawn over the frame's header bar: some of its pixels are text-dark.
  const QImage window = Grab();
  int dark = 0;
  for (int y = 22; y < 22 + form_->title()->height(); ++y)
    for (int x = 24; x < 24 + form_->title()->width(); ++x)
      dark += qGray(window.pixel(x, y)) < 0xC8;
  EXPECT_GT(dark, 100);
}

TEST_F(LessonWindowTest, StripsHaveASilverOutlineAroundTheirFill) {
  const QImage window = Grab();
  for (int i = 0; i < kSectionCount; ++i) {
    SCOPED_TRACE(i);
    const int left = 5 + 95 * i;
    const QRgb fill = i == 0 ? kLime : kWhite;
    EXPECT_EQ(window.pixel(left, 688), kSilver);
    EXPECT_EQ(window.pixel(left + 89, 693), kSilver);
    EXPECT_EQ(window.pixel(left + 45, 688), kSilver);
    EXPECT_EQ(window.pixel(left + 1, 689), fill);
    EXPECT_EQ(window.pixel(left + 88, 692), fill);
    // White between the strip and its button.
    EXPECT_EQ(window.pixel(left + 45, 695), kWhite);
  }
}

// Grown as a maximise grows it on the switched display (its size is only the smallest), the window
// keeps every control where it is, the slide still 1:1 at 11, 68, and the added area is white.
TEST_F(LessonWindowTest, GrownToTheScreenItKeepsEveryControlInPlaceAndAddsWhite) {
  ShowAndWait();
  std::vector<QRect> placed;
  for (const QWidget* child : form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    placed.push_back(child->geometry());
  form_->resize(1152, 840);
  QCoreApplication::processEvents();
  ASSERT_EQ(form_->size(), QSize(1152, 840));
  std::size_t i = 0;
  for (const QWidget* child : form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    EXPECT_EQ(child->geometry(), placed.at(i++)) << child->objectName().toStdString();
  const QImage window = Grab();
  EXPECT_TRUE(ShowsSlide(window, lensdeck_pictures::slide0_jpg()));
  for (const QPoint added :
       {QPoint(1077, 0), QPoint(1151, 400), QPoint(600, 839), QPoint(1151, 839)})
    EXPECT_EQ(window.pixel(added), kWhite) << added.x() << "," << added.y();
}

TEST_F(LessonWindowTest, WithoutASlideTheWindowShowsThroughTheFrame) {
  form_->slide_area()->SetPicture(nullptr);
  const QImage window = Grab();
  for (int y = 68; y <= 662; ++y)
    for (int x = 11; x <= 1065; ++x) ASSERT_EQ(window.pixel(x, y), kWhite) << x << "," << y;
  for (const QPoint corner : {QPoint(5, 5), QPoint(1071, 5), QPoint(5, 674), QPoint(1071, 674)})
    EXPECT_EQ(window.pixel(corner), kWhite) << corner.x() << "," << corner.y();

  // Over another background exactly the slide window and the four corners let it through.
  QPalette magenta = form_->palette();
  magenta.setColor(QPalette::Window, Qt::magenta);
  form_->setPalette(magenta);
  const QImage over_magenta = Grab();
  int see_through = 0;
  for (int y = 5; y <= 674; ++y)
    for (int x = 5; x <= 1071; ++x) see_through += over_magenta.pixel(x, y) == qRgb(255, 0, 255);
  EXPECT_EQ(see_through, 1055 * 595 + 4);
  EXPECT_EQ(over_magenta.pixel(5, 5), qRgb(255, 0, 255));
}

TEST_F(LessonWindowTest, PanelOutlineFramesTheSlideOnAllFourSides) {
  QTest::mouseClick(Button("SpeedButton3"), Qt::LeftButton);  // the edge-to-edge photograph
  const QImage window = Grab();
  const GifPicture frame = GifPicture::Decode(lensdeck_pictures::frame_gif());
  auto frame_colour = [&frame](int x, int y) {
    const IndexedBitmap& bitmap = frame.frame().bitmap;
    const Rgb c = bitmap.palette.at(
        bitmap.pixels.at(static_cast<std::size_t>(y - 5) * bitmap.width + (x - 5)));
    return qRgb(c.r, c.g, c.b);
  };
  std::vector<QPoint> outline;
  for (int x = 11; x <= 1065; x += 149)
    outline.insert(outline.end(), {QPoint(x, 67), QPoint(x, 663)});
  for (int y = 68; y <= 662; y += 99)
    outline.insert(outline.end(), {QPoint(10, y), QPoint(1066, y)});
  for (const QPoint p : outline) {
    EXPECT_EQ(window.pixel(p), frame_colour(p.x(), p.y())) << p.x() << "," << p.y();
    EXPECT_NE(window.pixel(p), kWhite) << p.x() << "," << p.y();
  }
}

TEST_F(LessonWindowTest, OnlyALeftClickReleasedOverTheButtonSelects) {
  QPushButton* button = Button("SpeedButton4");
  const QString start_title = form_->title()->text();
  QTest::mouseClick(button, Qt::RightButton);
  QTest::mouseClick(button, Qt::MiddleButton);
  QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
  QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-10, -10));
  EXPECT_EQ(form_->title()->text(), start_title);
  EXPECT_FALSE(button->isDown());

  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(form_->title()->text(), QString("Увеличение телескопа"));
  // A push button that springs back: nothing stays down.
  EXPECT_FALSE(button->isDown());
  EXPECT_EQ(QApplication::focusWidget() == button, false);
}

TEST_F(LessonWindowTest, BeforeTheFirstTabKeysOtherThanEscDoNothing) {
  ShowAndWait();
  QTest::mouseClick(Button("SpeedButton2"), Qt::LeftButton);
  const QString title = form_->title()->text();
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_A, Qt::Key_1,
                      Qt::Key_Backspace, Qt::Key_F4, Qt::Key_Left, Qt::Key_Right}) {
    SCOPED_TRACE(key);
    QTest::keyClick(form_->windowHandle(), key);
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(form_->title()->text(), title);
    EXPECT_EQ(IndicatorFills(Grab()), OnlyLime(2));
    // No control takes the focus, so no key can press a button.
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == nullptr || focus == form_.get());
  }
  EXPECT_EQ(display_.requests().size(), 1u);
}

QString FocusedName() {
  QWidget* focus = QApplication::focusWidget();
  return focus == nullptr ? QString() : focus->objectName();
}

TEST_F(LessonWindowTest, TabMovesAFocusFrameThroughTheSectionsAndExitAndSpaceOrEnterPresses) {
  ShowAndWait();
  const QImage before = Grab();
  // Tab: the sections left to right, then «выход», round again; Shift+Tab back.
  const char* kForward[] = {"SpeedButton5", "SpeedButton1", "SpeedButton2", "SpeedButton3",
                            "SpeedButton4", "SpeedButton7", "SpeedButton6", "SpeedButton5"};
  for (const char* name : kForward) {
    QTest::keyClick(form_->windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(FocusedName(), QString::fromUtf8(name));
  }
  QTest::keyClick(form_->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(FocusedName(), QStringLiteral("SpeedButton6"));
  QTest::keyClick(form_->windowHandle(), Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(FocusedName(), QStringLiteral("SpeedButton7"));
  // The focused button looks different from how it looked without the focus.
  const QRect reflector(480, 698, 90, 25);
  EXPECT_NE(Grab().copy(reflector), before.copy(reflector));
  // The mouse still gives no button the focus.
  QTest::mouseClick(Button("SpeedButton1"), Qt::LeftButton);
  EXPECT_EQ(FocusedName(), QStringLiteral("SpeedButton7"));

  // Space and Enter press the focused button, as a click does.
  struct Press {
    Qt::Key key;
    const char* focus;
    int section;
  };
  const Press kPresses[] = {{Qt::Key_Space, "SpeedButton7", 5},
                            {Qt::Key_Return, "SpeedButton3", 3},
                            {Qt::Key_Enter, "SpeedButton5", 0}};
  for (const Press& press : kPresses) {
    SCOPED_TRACE(press.focus);
    form_->findChild<QPushButton*>(press.focus)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form_->windowHandle(), press.key);
    const SectionButton& section = kSectionButtons[press.section];
    EXPECT_EQ(form_->title()->text(), QString::fromUtf8(section.title));
    EXPECT_EQ(IndicatorFills(Grab()), OnlyLime(press.section));
    EXPECT_TRUE(LastAnnouncement(*form_).startsWith(
        QStringLiteral("Раздел «%1». %2. ")
            .arg(Button(section.button)->text(), QString::fromUtf8(section.title))));
  }
  // Esc still closes, from any button; Enter on «выход» closes too.
  QTest::keyClick(form_->windowHandle(), Qt::Key_Escape);
  EXPECT_FALSE(form_->isVisible());
  ShowAndWait();
  Button("SpeedButton6")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(form_->windowHandle(), Qt::Key_Return);
  EXPECT_FALSE(form_->isVisible());
}

// Every way of closing hides the window; its destruction, and only that, restores the display once.
TEST_F(LessonWindowTest, EveryCloseRestoresTheDisplayOnceAtDestruction) {
  struct CloseWay {
    const char* name;
    std::function<void(LessonWindow&)> close;
  };
  const CloseWay kWays[] = {
      {"Esc", [](LessonWindow& form) { QTest::keyClick(form.windowHandle(), Qt::Key_Escape); }},
      {"exit button",
       [](LessonWindow& form) {
         QTest::mouseClick(form.findChild<QPushButton*>("SpeedButton6"), Qt::LeftButton);
       }},
      {"close box", [](LessonWindow& form) { form.windowHandle()->close(); }},
  };
  for (const CloseWay& way : kWays) {
    SCOPED_TRACE(way.name);
    RecordingDisplay display(kStartSize);
    ScopedDisplayBackend backend(display);
    auto form = std::make_unique<LessonWindow>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    way.close(*form);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(display.requests(), (std::vector<ScreenSize>{kLessonSize}));
    form.reset();
    EXPECT_EQ(display.requests(), (std::vector<ScreenSize>{kLessonSize, kStartSize}));
  }
}

TEST_F(LessonWindowTest, RestoreAsksForTheSizeSavedAtStartNotTheNewerOne) {
  display_.ChangeFromOutside({1280, 1024});
  form_.reset();
  EXPECT_EQ(display_.requests(), (std::vector<ScreenSize>{kLessonSize, kStartSize}));
}

// A progressive slide whose second scan names a component the frame does not have: the header is
// fine, the decoding fails.
std::vector<std::uint8_t> SlideWithBrokenScan() {
  const std::span<const std::uint8_t> slide = lensdeck_pictures::slide1_jpg();
  std::vector<std::uint8_t> bytes(slide.begin(), slide.end());
  int scans = 0;
  for (std::size_t i = 0; i + 5 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xDA && ++scans == 2) {
      bytes[i + 5] = 9;  // the first component selector of the scan
      return bytes;
    }
  }
  ADD_FAILURE() << "slide 1 has fewer than two scans";
  return bytes;
}

TEST_F(LessonWindowTest, SlideThatCannotBeDecodedIsReportedOnceAndTheWindowGoesOn) {
  std::vector<QString> messages;
  SetFaultMessageSink([&messages](const QString& text) { messages.push_back(text); });
  const std::vector<std::uint8_t> broken = SlideWithBrokenScan();
  form_->slide_area()->SetPicture(
      std::make_unique<SlidePicture>(JpegPicture(broken), SlideDecoding::kRgb));
  Grab();
  QCoreApplication::processEvents();
  Grab();
  QCoreApplication::processEvents();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_FALSE(messages[0].isEmpty());
  EXPECT_EQ(SlidePicture::LiveDecoded(), 0);

  QTest::mouseClick(Button("SpeedButton2"), Qt::LeftButton);
  EXPECT_TRUE(ShowsSlide(Grab(), lensdeck_pictures::slide2_jpg()));
  QCoreApplication::processEvents();
  EXPECT_EQ(messages.size(), 1u);
  SetFaultMessageSink(nullptr);
}

}  // namespace
