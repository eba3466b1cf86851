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
#include <vector>

#include "announcement.h"
#include "caption_ink.h"
#include "exercise_window_definition.h"
#include "fonts.h"
#include "shape_box.h"
#include "shown_exercise_window.h"

namespace {

constexpr std::array<int, 5> kSlotTops{70, 150, 230, 310, 390};
constexpr std::array<const char*, 5> kMarkers{"Shape1", "Shape2", "Shape3", "Shape4", "Shape5"};
constexpr std::array<const char*, 5> kImages{"Image1", "Image2", "Image3", "Image4", "Image5"};

bool RegionEquals(const QImage& rendered, QPoint at, const QImage& expected) {
  return rendered.copy(QRect(at, expected.size())) == expected;
}

TEST_F(ShownExerciseWindow, IsAFixedDialogAboveOtherWindows) {
  EXPECT_EQ(window().windowTitle(), QStringLiteral("Структура"));
  EXPECT_EQ(window().size(), QSize(884, 562));
  EXPECT_EQ(window().minimumSize(), window().maximumSize());
  const Qt::WindowFlags flags = window().windowFlags();
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
  EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_DOUBLE_EQ(window().windowOpacity(), 1.0);
  EXPECT_EQ(Render().pixel(3, 460), ButtonFaceColour());
}

TEST_F(ShownExerciseWindow, EveryControlStandsWhereItsDefinitionPutsIt) {
  for (const ControlDefinition& definition : kControls) {
    if (definition.role == ControlRole::kVisualStyles) continue;
    SCOPED_TRACE(std::string(definition.name));
    QWidget* control = Find(definition.name);
    ASSERT_NE(control, nullptr);
    QWidget* parent = definition.in_panel ? Find("GroupBox1") : &window();
    EXPECT_TRUE(parent->isAncestorOf(control));
    const QRect placed(control->mapTo(parent, QPoint(0, 0)), control->size());
    EXPECT_EQ(placed, QRect(definition.left, definition.top, definition.width, definition.height));
  }
  // Each tile is exactly its picture's size.
  for (std::size_t i = 0; i < kImages.size(); ++i)
    EXPECT_EQ(Find(kImages[i])->size(), ExpectedTile(kTiles[i]).size()) << kImages[i];
}

TEST_F(ShownExerciseWindow, StartsWithTilesInOrderMarkersUnseenButtonsDisabledPanelClosed) {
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

TEST_F(ShownExerciseWindow, HelpPanelHoldsTheSevenLinesAndItsButton) {
  Click("BitBtn1");
  // Where the panel's controls stand in the window once it is open.
  EXPECT_EQ(Find("BitBtn2")->mapTo(&window(), QPoint(0, 0)), QPoint(712, 392));
  EXPECT_EQ(Find("Memo1")->mapTo(&window(), QPoint(0, 0)), QPoint(112, 96));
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

TEST_F(ShownExerciseWindow, EveryTextFitsItsControlOnOneLineInTheFaceItNames) {
  Click("BitBtn1");  // the memo lays its lines out at its full width
  for (const ControlDefinition& definition : kControls) {
    if (definition.text.empty()) continue;
    SCOPED_TRACE(std::string(definition.name));
    QWidget* control = Find(definition.name);
    ASSERT_NE(control, nullptr);
    const QFontInfo drawn(control->font());
    EXPECT_EQ(drawn.family(), TypefaceFamily(definition.font.face));
    EXPECT_EQ(drawn.pixelSize(), definition.font.height);
    const QFontMetrics metrics(control->font());
    const QRect room = TextRoom(control);
    const QStringList lines = Text(definition.text).split('\n');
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
TEST_F(ShownExerciseWindow, EveryCaptionIsDrawnWhole) {
  Click("BitBtn1");  // the panel open, with "закрыть" on view
  std::vector<QPushButton*> buttons;
  for (const ControlDefinition& definition : kControls)
    if (IsButton(definition.role)) buttons.push_back(Find<QPushButton>(definition.name));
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

TEST_F(ShownExerciseWindow, TellsAScreenReaderTheTilesInSlotOrderAndTheVerdicts) {
  QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(&window());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->role(), QAccessible::Dialog);
  EXPECT_EQ(dialog->text(QAccessible::Name), QStringLiteral("Структура"));
  // The surface beneath the tiles and markers comes first; the closed panel is left out.
  QAccessibleInterface* surface = dialog->child(0);
  const auto rows = [](std::array<const char*, 5> words, std::array<const char*, 5> verdicts) {
    QStringList rows;
    for (int slot = 1; slot <= 5; ++slot) {
      const QString word = QString::fromUtf8(words[slot - 1]);
      const QString verdict = QString::fromUtf8(verdicts[slot - 1]);
      rows.append(QStringLiteral("%1 %2: %3 из 5. Пробел: взять")
                      .arg(QAccessible::Graphic)
                      .arg(word)
                      .arg(slot));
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
  EXPECT_EQ(dialog->childCount(), 5);

  Drag({330, 80}, {330, 170});  // Image1 and Image2 change places: slot 1 is right
  EXPECT_EQ(Listed(surface), rows(swapped, unchecked));
  Click("BitBtn4");
  EXPECT_EQ(Listed(surface), rows(swapped, {"верно", "неверно", "неверно", "неверно", "неверно"}));
  Click("BitBtn3");
  EXPECT_EQ(Listed(surface), rows(start, unchecked));

  // Open, the panel is listed with its button and memo, above the rest; closed, it is gone again.
  Click("BitBtn1");
  ASSERT_EQ(dialog->childCount(), 6);
  QAccessibleInterface* panel = dialog->child(5);
  EXPECT_EQ(panel->object(), Find("GroupBox1"));
  EXPECT_EQ(panel->childCount(), 2);
  EXPECT_FALSE(panel->state().invisible);
  Click("BitBtn2");
  EXPECT_EQ(dialog->childCount(), 5);
  EXPECT_EQ(panel->childCount(), 0);
  EXPECT_TRUE(panel->state().invisible);
}

// Keys sent as the platform sends them: to the window, which passes them to the focus.
void Key(ExerciseWindow& form, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  QTest::keyClick(form.windowHandle(), key, modifiers);
}

QStringList FocusNames(const std::vector<QWidget*>& controls) {
  QStringList names;
  for (const QWidget* control : controls) names << control->objectName();
  return names;
}

QString Focused() {
  QWidget* focus = QApplication::focusWidget();
  return focus == nullptr ? QString() : focus->objectName();
}

TEST_F(ShownExerciseWindow, BeforeTheFirstTabNothingHasTheFocusAndNoKeyActs) {
  const QImage start = Render();
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_A, Qt::Key_1,
                      Qt::Key_Up, Qt::Key_Down, Qt::Key_Escape}) {
    SCOPED_TRACE(key);
    Key(window(), key);
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == nullptr || focus == &window()) << Focused().toStdString();
    EXPECT_EQ(Render(), start);
    EXPECT_FALSE(board().ButtonsEnabled());
  }
  // Nothing can take the focus from the keyboard yet, and the closed panel's controls none at all.
  for (QWidget* control : window().findChildren<QWidget*>()) {
    SCOPED_TRACE(control->objectName().toStdString());
    EXPECT_FALSE(control->focusPolicy() & Qt::TabFocus);
  }
  EXPECT_EQ(Find("BitBtn2")->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(Find("Memo1")->focusPolicy(), Qt::NoFocus);
}

TEST_F(ShownExerciseWindow, TabRunsThroughQuestionMarkTilesInSlotOrderThenTheCommandButtons) {
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* focus;
  };
  // Before any drop the command buttons are disabled and passed over.
  // clang-format off
  const Step kSteps[] = {
      {Qt::Key_Tab, {}, "BitBtn1"},        {Qt::Key_Tab, {}, "Image1"},
      {Qt::Key_Tab, {}, "Image2"},         {Qt::Key_Tab, {}, "Image3"},
      {Qt::Key_Tab, {}, "Image4"},         {Qt::Key_Tab, {}, "Image5"},
      {Qt::Key_Tab, {}, "BitBtn1"},        {Qt::Key_Backtab, Qt::ShiftModifier, "Image5"},
      {Qt::Key_Tab, Qt::ShiftModifier, "Image4"},
  };
  // clang-format on
  for (const Step& step : kSteps) {
    Key(window(), step.key, step.modifiers);
    EXPECT_EQ(Focused(), QString::fromUtf8(step.focus));
  }
  // The focus shows: a frame around the focused tile, which the tile alone does not have.
  const QImage framed = Render();
  EXPECT_NE(framed.copy(QRect(320, 310, 224, 37)).convertToFormat(QImage::Format_RGB32),
            ExpectedTile(Tile::kStar));

  // After a drop the tiles are visited in the order they stand, and the buttons follow.
  Drag({330, 80}, {330, 170});  // Image1 and Image2 change places
  EXPECT_EQ(FocusNames(window().TabChain()),
            (QStringList{"BitBtn1", "Image2", "Image1", "Image3", "Image4", "Image5", "BitBtn3",
                         "BitBtn4"}));
  // Open, the panel's controls stand in the tiles' place, which it hides.
  Click("BitBtn1");
  EXPECT_EQ(FocusNames(window().TabChain()),
            (QStringList{"BitBtn1", "BitBtn2", "Memo1", "BitBtn3", "BitBtn4"}));
  EXPECT_EQ(Find("Memo1")->focusPolicy(), Qt::StrongFocus);
  Click("BitBtn2");
  EXPECT_EQ(Find("BitBtn2")->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(Find("Memo1")->focusPolicy(), Qt::NoFocus);
}

TEST_F(ShownExerciseWindow, SpaceAndEnterPressTheFocusedButtonAndTheClosedPanelTakesNoKey) {
  const QString help = Find<QPlainTextEdit>("Memo1")->toPlainText();
  Key(window(), Qt::Key_Tab);
  ASSERT_EQ(Focused(), QStringLiteral("BitBtn1"));
  // Typing with the panel closed reaches neither its memo nor its button.
  for (Qt::Key key : {Qt::Key_A, Qt::Key_1, Qt::Key_Backspace}) Key(window(), key);
  EXPECT_EQ(Find<QPlainTextEdit>("Memo1")->toPlainText(), help);
  EXPECT_EQ(Find("GroupBox1")->width(), 0);

  EXPECT_EQ(QAccessible::queryAccessibleInterface(Find("BitBtn1"))->text(QAccessible::Name),
            QStringLiteral("Открыть справку"));
  Key(window(), Qt::Key_Space);  // «?» opens the panel and says it
  EXPECT_EQ(Find("GroupBox1")->width(), 720);
  EXPECT_EQ(LastAnnouncement(window()), QStringLiteral("Справка. ") + help);
  Key(window(), Qt::Key_Tab);
  EXPECT_EQ(Focused(), QStringLiteral("BitBtn2"));
  Key(window(), Qt::Key_Tab);
  EXPECT_EQ(Focused(), QStringLiteral("Memo1"));
  Key(window(), Qt::Key_X);  // open, the memo takes what is typed
  EXPECT_EQ(Find<QPlainTextEdit>("Memo1")->toPlainText().size(), help.size() + 1);
  Key(window(), Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(Focused(), QStringLiteral("BitBtn2"));
  Key(window(), Qt::Key_Return);  // «закрыть»: closed, and the focus is back on «?»
  EXPECT_EQ(Find("GroupBox1")->width(), 0);
  EXPECT_EQ(Focused(), QStringLiteral("BitBtn1"));
  Key(window(), Qt::Key_Tab);
  EXPECT_EQ(Focused(), QStringLiteral("Image1"));
}

// The keyboard's moves go through the board as a drag does, so each ends where the same drag of
// the mouse ends.
TEST_F(ShownExerciseWindow, TilesMovedFromTheKeyboardSettleAsTheSameDragWould) {
  struct Case {
    const char* name;
    int tab_to;                 // how many Tabs after «?» reach the tile (its slot)
    std::vector<Qt::Key> keys;  // then these keys on it
    std::array<int, 5> stands;  // where Image1 to Image5 stand afterwards
    bool enabled;               // the command buttons
  };
  // clang-format off
  const Case kCases[] = {
      {"picked up and put down in place", 1, {Qt::Key_Space, Qt::Key_Space}, {1, 2, 3, 4, 5}, true},
      {"one down, swap", 1, {Qt::Key_Space, Qt::Key_Down, Qt::Key_Return}, {2, 1, 3, 4, 5}, true},
      {"four down, swap with the last", 1,
       {Qt::Key_Space, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
        Qt::Key_Enter},
       {5, 2, 3, 4, 1}, true},
      {"up from the top stays", 1, {Qt::Key_Space, Qt::Key_Up, Qt::Key_Space}, {1, 2, 3, 4, 5},
       true},
      {"carried, then put back with Esc", 3, {Qt::Key_Space, Qt::Key_Up, Qt::Key_Escape},
       {1, 2, 3, 4, 5}, true},
      {"carried, then Tab away puts it back", 3, {Qt::Key_Space, Qt::Key_Up, Qt::Key_Tab},
       {1, 2, 3, 4, 5}, true},
      {"arrows at rest move the focus, not the tile", 2,
       {Qt::Key_Down, Qt::Key_Space, Qt::Key_Up, Qt::Key_Space}, {1, 3, 2, 4, 5}, true},
  };
  // clang-format on
  for (const Case& test : kCases) {
    SCOPED_TRACE(test.name);
    window_ = std::make_unique<ExerciseWindow>();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    for (int i = 0; i <= test.tab_to; ++i) Key(window(), Qt::Key_Tab);
    for (Qt::Key key : test.keys) Key(window(), key);
    EXPECT_FALSE(board().IsDragging());
    for (const Tile tile : kTiles) {
      const std::int32_t top = SlotNumber(test.stands[Index(tile)]).top;
      EXPECT_EQ(board().Position(tile), (TilePosition{320, top})) << TileName(tile);
      EXPECT_EQ(Find(TileName(tile))->pos(), QPoint(320, top)) << TileName(tile);
    }
    EXPECT_EQ(board().ButtonsEnabled(), test.enabled);
  }
}

TEST_F(ShownExerciseWindow, ACarriedTileStandsAsideSaysWhereItIsAndTheCheckIsSpoken) {
  Key(window(), Qt::Key_Tab);
  Key(window(), Qt::Key_Tab);  // «Вселенная» on slot 1
  QWidget* universe = Find("Image1");
  EXPECT_EQ(universe->accessibleDescription(), QStringLiteral("1 из 5. Пробел: взять"));
  Key(window(), Qt::Key_Space);
  Key(window(), Qt::Key_Down);
  EXPECT_EQ(universe->pos(), QPoint(320 + kCarryAside, 150));
  EXPECT_EQ(universe->accessibleDescription(),
            QStringLiteral("взята, место 2 из 5. Вверх, вниз: место; пробел или Enter: "
                           "поставить; Esc: вернуть"));
  // Escape puts the tile back and does nothing more.
  Key(window(), Qt::Key_Escape);
  EXPECT_TRUE(window().isVisible());
  EXPECT_EQ(universe->pos(), QPoint(320, 70));

  // Solved from the keyboard: every tile carried to its slot, then «проверить».
  for (const SlotRow& slot : kSlotTable) {
    // The tile that belongs here, wherever it stands now.
    const int from = BandLookup(board().Position(slot.correct_tile).top)->number;
    Find(TileName(slot.correct_tile))->setFocus(Qt::TabFocusReason);
    Key(window(), Qt::Key_Space);
    for (int i = from; i > slot.number; --i) Key(window(), Qt::Key_Up);
    Key(window(), Qt::Key_Space);
  }
  for (const SlotRow& slot : kSlotTable)
    EXPECT_EQ(board().Position(slot.correct_tile).top, slot.top) << slot.number;
  Find("BitBtn4")->setFocus(Qt::TabFocusReason);
  Key(window(), Qt::Key_Space);
  EXPECT_EQ(LastAnnouncement(window()), QStringLiteral("Проверено: верно 5 из 5."));
  Click("BitBtn3");
  Click("BitBtn4");
  EXPECT_EQ(LastAnnouncement(window()),
            QStringLiteral("Проверено: верно 0 из 5, неверно места 1, 2, 3, 4, 5."));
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
  // clang-format off
  const Case cases[] = {
      {{1920, 1080}, false, {1024, 768}},
      {{800, 600}, false, {1024, 768}},
      // A refused switch leaves the display as it was; the window centres on what there is.
      {{1280, 1024}, true, {1280, 1024}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start.width << "x" << c.start.height);
    RecordingDisplay display(c.start);
    display.RefuseRequests(c.refuse);
    ScopedDisplayBackend scoped(display);
    {
      ExerciseWindow window;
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
