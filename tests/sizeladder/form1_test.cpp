// The exercise window as built: its frame, every control's place, the start state, the texts in
// their faces, what a screen reader is told, and the hold on the display.
#include <QAccessible>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <array>

#include "caption_ink.h"
#include "exercise_window.h"
#include "fonts.h"
#include "form1_definition.h"
#include "shape_box.h"

namespace {

constexpr std::array<int, 5> kSlotTops{70, 150, 230, 310, 390};
constexpr std::array<const char*, 5> kMarkers{"Shape1", "Shape2", "Shape3", "Shape4", "Shape5"};
constexpr std::array<const char*, 5> kImages{"Image1", "Image2", "Image3", "Image4", "Image5"};

bool RegionEquals(const QImage& rendered, QPoint at, const QImage& expected) {
  return rendered.copy(QRect(at, expected.size())) == expected;
}

TEST_F(ExerciseWindow, IsAFixedDialogAboveOtherWindows) {
  EXPECT_EQ(form().windowTitle(), QStringLiteral("Структура"));
  EXPECT_EQ(form().size(), QSize(884, 562));
  EXPECT_EQ(form().minimumSize(), form().maximumSize());
  const Qt::WindowFlags flags = form().windowFlags();
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
  EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_DOUBLE_EQ(form().windowOpacity(), 1.0);
  EXPECT_EQ(Render().pixel(3, 460), ButtonFaceColour());
}

TEST_F(ExerciseWindow, EveryControlStandsWhereItsDefinitionPutsIt) {
  for (const ControlDefinition& definition : kForm1Controls) {
    if (definition.kind == ControlKind::XPManifest) continue;
    SCOPED_TRACE(std::string(definition.name));
    QWidget* control = Find(definition.name);
    ASSERT_NE(control, nullptr);
    QWidget* parent = definition.parent == "Form1" ? &form() : Find(definition.parent);
    EXPECT_TRUE(parent->isAncestorOf(control));
    const QRect placed(control->mapTo(parent, QPoint(0, 0)), control->size());
    EXPECT_EQ(placed, QRect(definition.left, definition.top, definition.width, definition.height));
  }
  // Each tile is exactly its picture's size.
  for (std::size_t i = 0; i < kImages.size(); ++i)
    EXPECT_EQ(Find(kImages[i])->size(), ExpectedTile(kTiles[i]).size()) << kImages[i];
}

TEST_F(ExerciseWindow, StartsWithTilesInOrderMarkersUnseenButtonsDisabledPanelClosed) {
  const QImage start = Render();
  for (std::size_t i = 0; i < kTiles.size(); ++i) {
    EXPECT_TRUE(RegionEquals(start, {320, kSlotTops[i]}, ExpectedTile(kTiles[i]))) << kImages[i];
    // Outline and fill alike match the window around them.
    for (QPoint inside : {QPoint(552, kSlotTops[i]), QPoint(556, kSlotTops[i] + 19)})
      EXPECT_EQ(start.pixel(inside), ButtonFaceColour()) << kMarkers[i];
  }
  EXPECT_TRUE(Find("BitBtn1")->isEnabled());
  EXPECT_FALSE(Find("BitBtn3")->isEnabled());
  EXPECT_FALSE(Find("BitBtn4")->isEnabled());
  EXPECT_TRUE(Find("BitBtn3")->isVisible());
  EXPECT_TRUE(Find("BitBtn4")->isVisible());
  EXPECT_EQ(Find("GroupBox1")->width(), 0);
  EXPECT_TRUE(Find("BitBtn2")->visibleRegion().isEmpty());
  EXPECT_TRUE(Find("Memo1")->visibleRegion().isEmpty());
  EXPECT_FALSE(board().ButtonsEnabled());
}

TEST_F(ExerciseWindow, HelpPanelHoldsTheSevenLinesAndItsButton) {
  Click("BitBtn1");
  // Where the panel's controls stand in the window once it is open.
  EXPECT_EQ(Find("BitBtn2")->mapTo(&form(), QPoint(0, 0)), QPoint(712, 392));
  EXPECT_EQ(Find("Memo1")->mapTo(&form(), QPoint(0, 0)), QPoint(112, 96));
  auto* memo = Find<QPlainTextEdit>("Memo1");
  const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
  const QStringList expected{
      QStringLiteral("Чтобы выполнить задание, перетащите поля в нужное место, "),
      QStringLiteral("начиная с верхнего поля."),
      QStringLiteral("Кнопка «проверить» появится после 1 -й попытки."),
      QStringLiteral("После того как все ответы расставлены в нужной "),
      QStringLiteral("последовательности, можно проверить их правильность. Для этого "),
      QStringLiteral("нажмите на кнопку «проверить». Правильные ответы подсветятся "),
      QStringLiteral("зелёным цветом, неправильные - красным.")};
  EXPECT_EQ(lines, expected);
  EXPECT_FALSE(memo->isReadOnly());
  EXPECT_EQ(memo->frameShape(), QFrame::NoFrame);
  EXPECT_FALSE(memo->verticalScrollBar()->isVisible());
  EXPECT_FALSE(memo->horizontalScrollBar()->isVisible());
  EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

// The control's room for text, and the faces the layout names. A button draws its caption on
// its whole face.
QRect TextRoom(QWidget* control) {
  if (auto* button = qobject_cast<QPushButton*>(control)) return button->rect();
  if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
    const int margin = static_cast<int>(memo->document()->documentMargin());
    return memo->viewport()->rect().adjusted(margin, margin, -margin, -margin);
  }
  return control->contentsRect();
}

TEST_F(ExerciseWindow, EveryTextFitsItsControlOnOneLineInTheFaceItNames) {
  Click("BitBtn1");  // the memo lays its lines out at its full width
  for (const ControlDefinition& definition : kForm1Controls) {
    if (definition.text.empty()) continue;
    SCOPED_TRACE(std::string(definition.name));
    QWidget* control = Find(definition.name);
    ASSERT_NE(control, nullptr);
    const QFontInfo drawn(control->font());
    EXPECT_EQ(drawn.family(), TypefaceFamily(definition.font.face));
    EXPECT_EQ(drawn.pixelSize(), definition.font.height);
    const QFontMetrics metrics(control->font());
    const QRect room = TextRoom(control);
    const QStringList lines =
        Text(definition.text).split('\n');
    for (const QString& line : lines) {
      EXPECT_LE(metrics.horizontalAdvance(line), room.width()) << line.toStdString();
    }
    EXPECT_LE(metrics.height() * lines.size(), room.height());
  }
  // The memo wraps words, yet each of its seven lines stays one line on screen.
  auto* memo = Find<QPlainTextEdit>("Memo1");
  ASSERT_EQ(memo->document()->blockCount(), 7);
  for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
    EXPECT_EQ(block.layout()->lineCount(), 1) << block.text().toStdString();
}

// Each button's caption is drawn whole, centred on the button, enabled or disabled, in the
// panel or not: none of its ink is cut off at either end.
TEST_F(ExerciseWindow, EveryCaptionIsDrawnWhole) {
  Click("BitBtn1");  // the panel open, with "закрыть" on view
  std::vector<QPushButton*> buttons;
  for (const ControlDefinition& definition : kForm1Controls)
    if (definition.kind == ControlKind::BitBtn)
      buttons.push_back(Find<QPushButton>(definition.name));
  ASSERT_EQ(buttons.size(), 4u);
  for (const CaptionInk& ink : MeasureCaptionInkUnderEachStyle(buttons)) {
    RecordProperty(ink.style.toStdString() + " " + ink.text.toStdString(),
                   ink.Figures().toStdString());
    EXPECT_TRUE(ink.Whole()) << ink.Figures().toStdString();
  }
}

// What the toolkit's accessibility gives a screen reader: each child of `parent` listed, as
// "role name: description".
QStringList Listed(QAccessibleInterface* parent) {
  QStringList listed;
  for (int i = 0; i < parent->childCount(); ++i) {
    QAccessibleInterface* child = parent->child(i);
    EXPECT_EQ(parent->indexOfChild(child), i);
    EXPECT_EQ(child->parent(), parent);
    listed.append(QStringLiteral("%1 %2: %3")
                      .arg(child->role())
                      .arg(child->text(QAccessible::Name), child->text(QAccessible::Description)));
  }
  return listed;
}

TEST_F(ExerciseWindow, TellsAScreenReaderTheTilesInSlotOrderAndTheVerdicts) {
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->role(), QAccessible::Dialog);
  EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Структура"));
  // The surface beneath the tiles and markers comes first; the closed panel is left out.
  QAccessibleInterface* surface = window->child(0);
  const auto rows = [](std::array<const char*, 5> words, std::array<const char*, 5> verdicts) {
    QStringList rows;
    for (int slot = 1; slot <= 5; ++slot) {
      const QString word = QString::fromUtf8(words[slot - 1]);
      const QString verdict = QString::fromUtf8(verdicts[slot - 1]);
      rows.append(QStringLiteral("%1 %2: %3 из 5").arg(QAccessible::Graphic).arg(word).arg(slot));
      rows.append(
          QStringLiteral("%1 Место %2: %3: ").arg(QAccessible::StaticText).arg(slot).arg(verdict));
    }
    return rows;
  };
  constexpr std::array start{"Вселенная", "планета", "галактика", "звезда", "планетная система"};
  constexpr std::array swapped{"планета", "Вселенная", "галактика", "звезда", "планетная система"};
  constexpr std::array unchecked{"не проверено", "не проверено", "не проверено", "не проверено",
                                 "не проверено"};
  EXPECT_EQ(Listed(surface), rows(start, unchecked));
  EXPECT_EQ(window->childCount(), 5);

  Drag({330, 80}, {330, 170});  // Image1 and Image2 change places: slot 1 is right
  EXPECT_EQ(Listed(surface), rows(swapped, unchecked));
  Click("BitBtn4");
  EXPECT_EQ(Listed(surface), rows(swapped, {"верно", "неверно", "неверно", "неверно", "неверно"}));
  Click("BitBtn3");
  EXPECT_EQ(Listed(surface), rows(start, unchecked));

  // Open, the panel is listed with its button and memo, above the rest; closed, it is gone again.
  Click("BitBtn1");
  ASSERT_EQ(window->childCount(), 6);
  QAccessibleInterface* panel = window->child(5);
  EXPECT_EQ(panel->object(), Find("GroupBox1"));
  EXPECT_EQ(panel->childCount(), 2);
  EXPECT_FALSE(panel->state().invisible);
  Click("BitBtn2");
  EXPECT_EQ(window->childCount(), 5);
  EXPECT_EQ(panel->childCount(), 0);
  EXPECT_TRUE(panel->state().invisible);
}

TEST_F(ExerciseWindow, TabRunsThroughThePanelThenTheCommandButtons) {
  Drag({330, 320}, {330, 320});  // the command buttons enabled
  // The controls Tab reaches, in the order it reaches them, from the panel's button on.
  QStringList reached;
  QWidget* at = Find("BitBtn2");
  do {
    if ((at->focusPolicy() & Qt::TabFocus) && at->isEnabled()) reached << at->objectName();
    at = at->nextInFocusChain();
  } while (at != Find("BitBtn2"));
  EXPECT_EQ(reached, (QStringList{"BitBtn2", "Memo1", "BitBtn3", "BitBtn4"}));
  // "?" takes the focus only when clicked.
  EXPECT_EQ(Find("BitBtn1")->focusPolicy(), Qt::ClickFocus);
}

// The hold on the display: one switch while the window is built, centred on the switched size
// when first shown, one restore of the size found at start when it is destroyed, however it closed.
TEST(ExerciseDisplay, SwitchesOnceAtCreationAndRestoresOnceAtDestruction) {
  OffscreenApp();
  struct Case {
    ScreenSize start;
    bool refuse;
    ScreenSize centred_on;
  };
  const Case cases[] = {
      {{1920, 1080}, false, {1024, 768}},
      {{800, 600}, false, {1024, 768}},
      // A refused switch leaves the display as it was; the window centres on what there is.
      {{1280, 1024}, true, {1280, 1024}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start.width << "x" << c.start.height);
    RecordingDisplay display(c.start);
    display.RefuseRequests(c.refuse);
    ScopedDisplayBackend scoped(display);
    {
      TForm1 window;
      EXPECT_EQ(display.requests(), (std::vector<ScreenSize>{{1024, 768}}));
      window.show();
      // The frame's corner, frame and title bar included as the platform reports them.
      const QRect outer = window.frameGeometry();
      EXPECT_EQ(outer.topLeft(), QPoint((c.centred_on.width - outer.width()) / 2,
                                        (c.centred_on.height - outer.height()) / 2));
      window.close();
      window.close();
      EXPECT_EQ(display.requests().size(), 1u);
    }
    EXPECT_EQ(display.requests(), (std::vector<ScreenSize>{{1024, 768}, c.start}));
  }
}

}  // namespace
