// The exercise worked with the mouse through the window: drags that swap, return and leave the
// window, the mouse held by the dragged tile, the two command buttons and the help panel, and
// what the window then draws.
#include <QGroupBox>
#include <QPushButton>
#include <array>

#include "shown_exercise_window.h"

namespace {

// Makes `window` the active window at once, with the toolkit's own switch, which sends the
// deactivation and activation events before it returns. Qt 6.5 deprecated it for programs, which
// are to ask the window system instead; the offscreen platform of these tests has none to ask.
void Activate(QWidget& window) {
  QT_WARNING_PUSH
  QT_WARNING_DISABLE_DEPRECATED
  QApplication::setActiveWindow(&window);
  QT_WARNING_POP
  EXPECT_EQ(QApplication::activeWindow(), &window);
}

using Tops = std::array<int, 5>;
constexpr Tops kStartTops{70, 150, 230, 310, 390};

struct DragCase {
  const char* what;
  QPoint from;  // window coordinates, on the tile
  QPoint to;    // where the pointer is released
  Tops tops;    // Image1 to Image5 afterwards
  Qt::MouseButton button = Qt::LeftButton;
};

// Each tile is grabbed 10 pixels right of and below its top-left corner.
const DragCase kDragCases[] = {
    {"Image1 onto slot 2 swaps with Image2", {330, 80}, {330, 170}, {150, 70, 230, 310, 390}},
    {"Image3 into the gap above it returns", {330, 240}, {330, 120}, kStartTops},
    {"Image1 released left of the window, top in band 2",
     {330, 80},
     {-200, 170},
     {150, 70, 230, 310, 390}},
    {"Image5 released right of the window, top in band 4",
     {330, 400},
     {1000, 320},
     {70, 150, 230, 390, 310}},
    {"Image3 released above the window returns", {330, 240}, {330, -50}, kStartTops},
    {"Image2 released below the window returns", {330, 160}, {330, 700}, kStartTops},
    {"Image4 grabbed and released without a move stays", {330, 320}, {330, 320}, kStartTops},
    // Every button drags, and the mouse stays with the tile just the same.
    {"Image2 dragged with the right button out of the window onto band 3",
     {330, 160},
     {-40, 245},
     {70, 230, 150, 310, 390},
     Qt::RightButton},
    {"Image4 dragged with the middle button above the window returns",
     {330, 320},
     {330, -5},
     kStartTops,
     Qt::MiddleButton},
};

TEST_F(ShownExerciseWindow, DragsSettleByTheReleaseTopWhereverThePointerIsReleased) {
  for (const DragCase& c : kDragCases) {
    SCOPED_TRACE(c.what);
    Click("BitBtn3");  // the start order again, once a first drop has enabled the button
    for (std::size_t i = 0; i < kTiles.size(); ++i)
      ASSERT_EQ(board().Position(kTiles[i]).top, kStartTops[i]);
    Drag(c.from, c.to, c.button);
    EXPECT_FALSE(board().IsDragging());
    for (std::size_t i = 0; i < kTiles.size(); ++i) {
      QWidget* image = Find("Image" + std::to_string(i + 1));
      EXPECT_EQ(image->pos(), QPoint(320, c.tops[i])) << "Image" << i + 1;
      EXPECT_EQ(board().Position(kTiles[i]), (TilePosition{320, c.tops[i]}));
    }
    // The first drop enables both command buttons, a drop that changes nothing too.
    EXPECT_TRUE(Find("BitBtn3")->isEnabled());
    EXPECT_TRUE(Find("BitBtn4")->isEnabled());
  }
}

TEST_F(ShownExerciseWindow, TheFirstDropEnablesBothButtonsEvenWhenNothingMoves) {
  Press({330, 320});
  EXPECT_FALSE(Find("BitBtn3")->isEnabled());
  Release({330, 320});
  EXPECT_TRUE(Find("BitBtn3")->isEnabled());
  EXPECT_TRUE(Find("BitBtn4")->isEnabled());
  EXPECT_EQ(board().Position(Tile::kStar), (TilePosition{320, 310}));
}

TEST_F(ShownExerciseWindow, TheDraggedTileKeepsTheMouseThroughASecondButton) {
  // Image5 is dragged until the pointer stands on "очистить", which lies above the tile.
  Press({330, 400});
  Move({450, 455});
  Move({570, 510});
  ASSERT_EQ(Find("Image5")->pos(), QPoint(560, 500));
  // A second button pressed there still reaches the tile, and so do the moves and its release:
  // the tile follows to band 4 and settles there.
  Press({570, 510}, Qt::RightButton);
  Move({330, 330});
  EXPECT_EQ(Find("Image5")->pos(), QPoint(320, 320));
  Release({330, 330}, Qt::RightButton);
  EXPECT_EQ(board().Position(Tile::kPlanetarySystem), (TilePosition{320, 310}));
  EXPECT_EQ(board().Position(Tile::kStar), (TilePosition{320, 390}));
  // The left button is still down: its moves reach the settled tile and move nothing, and its
  // release leaves everything in place.
  Move({600, 100});
  Release({600, 100});
  EXPECT_FALSE(board().IsDragging());
  const Tops settled{70, 150, 230, 390, 310};
  for (std::size_t i = 0; i < kTiles.size(); ++i)
    EXPECT_EQ(board().Position(kTiles[i]), (TilePosition{320, settled[i]})) << i + 1;
}

TEST_F(ShownExerciseWindow, ADoubleClickOnATileIsTwoGrabsAndTwoDrops) {
  QTest::mouseDClick(window().windowHandle(), Qt::LeftButton, {}, QPoint(330, 160));
  EXPECT_FALSE(board().IsDragging());
  EXPECT_EQ(board().Position(Tile::kPlanet), (TilePosition{320, 150}));
  EXPECT_TRUE(Find("BitBtn4")->isEnabled());
}

// The window loses the mouse in mid-drag: hidden, minimised or deactivated while the button is
// held. The drag ends there, as a release where the tile was last seen, so the next drag starts
// from a column with one tile a slot.
TEST_F(ShownExerciseWindow, LosingTheMouseInMidDragEndsTheDragWhereTheTileWasLastSeen) {
  struct Case {
    const char* way;
    void (*lose)(ExerciseWindow& form, QWidget& other);
    void (*regain)(ExerciseWindow& form);
  };
  const Case cases[] = {
      {"hidden", [](ExerciseWindow& form, QWidget&) { form.hide(); },
       [](ExerciseWindow& form) { form.show(); }},
      {"minimised", [](ExerciseWindow& form, QWidget&) { form.showMinimized(); },
       [](ExerciseWindow& form) { form.showNormal(); }},
      {"deactivated",
       [](ExerciseWindow&, QWidget& other) {
         other.show();
         Activate(other);
       },
       [](ExerciseWindow& form) { Activate(form); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    QWidget other;
    other.setGeometry(0, 0, 100, 100);
    Activate(window());
    Press({330, 80});  // Image1, dragged off the column, over the markers' right
    Move({500, 300});
    Move({700, 600});
    ASSERT_EQ(board().Position(Tile::kUniverse), (TilePosition{690, 590}));
    c.lose(window(), other);
    EXPECT_FALSE(board().IsDragging());
    c.regain(window());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    EXPECT_EQ(Find("Image1")->pos(), QPoint(320, 70));
    Release({700, 600});           // the button comes up at last; the tile stays put
    Drag({330, 240}, {330, 280});  // Image3 into the gap under its slot: back to 230
    for (std::size_t i = 0; i < kTiles.size(); ++i)
      EXPECT_EQ(board().Position(kTiles[i]), (TilePosition{320, kStartTops[i]})) << i + 1;
  }
}

bool RegionEquals(const QImage& rendered, QPoint at, const QImage& expected) {
  return rendered.copy(QRect(at, expected.size())) == expected;
}

void ExpectColumn(const QImage& rendered, const Tops& tops) {
  for (std::size_t i = 0; i < kTiles.size(); ++i)
    EXPECT_TRUE(RegionEquals(rendered, {320, tops[i]}, ExpectedTile(kTiles[i]))) << i + 1;
}

// The fill of a marker, inside its outline.
QRgb MarkerFill(const QImage& rendered, int slot) {
  return rendered.pixel(556, kStartTops[slot - 1] + 19);
}

TEST_F(ShownExerciseWindow, CheckAndClearShowInTheMarkersAndTheColumn) {
  Drag({330, 80}, {330, 170});
  Click("BitBtn4");
  QImage shown = Render();
  ExpectColumn(shown, {150, 70, 230, 310, 390});
  EXPECT_EQ(MarkerFill(shown, 1), kLime);
  for (int slot = 2; slot <= 5; ++slot) EXPECT_EQ(MarkerFill(shown, slot), kRed);
  // The outline stays button face.
  EXPECT_EQ(shown.pixel(552, 70), ButtonFaceColour());
  EXPECT_EQ(shown.pixel(561, 107), ButtonFaceColour());

  Click("BitBtn3");
  shown = Render();
  ExpectColumn(shown, kStartTops);
  for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(MarkerFill(shown, slot), ButtonFaceColour());
  EXPECT_TRUE(Find("BitBtn4")->isEnabled());
}

TEST_F(ShownExerciseWindow, TheHelpPanelCoversTheColumnAndTakesTheMouseWhileTheButtonsWork) {
  Drag({330, 240}, {330, 240});  // a drop, so that the command buttons work
  Click("BitBtn4");              // the start order: every marker red
  Click("BitBtn1");
  Click("BitBtn1");  // a second "?" leaves it open
  EXPECT_EQ(Find("GroupBox1")->width(), 720);
  QImage shown = Render();
  for (std::size_t i = 0; i < kTiles.size(); ++i) {
    EXPECT_FALSE(RegionEquals(shown, {320, kStartTops[i]}, ExpectedTile(kTiles[i]))) << i + 1;
    EXPECT_NE(MarkerFill(shown, static_cast<int>(i) + 1), kRed) << i + 1;
  }
  // Around the panel the window and the task line's background turn button shadow; the panel
  // keeps button face inside its frame, right up to the frame's line, and so does the memo.
  EXPECT_EQ(shown.pixel(20, 470), ButtonShadowColour());
  EXPECT_EQ(shown.pixel(860, 30), ButtonShadowColour());
  EXPECT_EQ(shown.pixel(690, 12), ButtonShadowColour());
  for (QPoint inside : {QPoint(100, 300), QPoint(90, 70), QPoint(805, 300), QPoint(450, 438),
                        QPoint(790, 270), QPoint(795, 110), QPoint(450, 280)})
    EXPECT_EQ(shown.pixel(inside), ButtonFaceColour()) << inside.x() << "," << inside.y();

  // A drag over the panel reaches no tile.
  Drag({330, 80}, {330, 170});
  EXPECT_EQ(board().Position(Tile::kUniverse), (TilePosition{320, 70}));
  EXPECT_FALSE(board().IsDragging());

  // "очистить" and "проверить" below the panel work; what they did shows once it is closed.
  Click("BitBtn3");
  Click("BitBtn2");
  EXPECT_EQ(Find("GroupBox1")->width(), 0);
  shown = Render();
  ExpectColumn(shown, kStartTops);
  for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(MarkerFill(shown, slot), ButtonFaceColour());
  EXPECT_EQ(shown.pixel(20, 470), ButtonFaceColour());
  EXPECT_EQ(shown.pixel(690, 12), ButtonFaceColour());

  Click("BitBtn1");
  Click("BitBtn4");
  EXPECT_NE(MarkerFill(Render(), 1), kRed);
  Click("BitBtn2");
  for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(MarkerFill(Render(), slot), kRed);
}

struct OverlapCase {
  const char* what;
  QPoint from;        // the grab, 10 pixels into the tile
  QPoint to;          // the pointer, held there
  Tile tile;          // the dragged tile
  QRect above;        // an area the task line or a button covers, drawn as without the tile
  QPoint tile_pixel;  // a window pixel where the dragged tile shows
};

const OverlapCase kOverlapCases[] = {
    // Image1 starts lowest; grabbed, it is drawn above Image2 and the marker of slot 2.
    {"over Image2 and Shape2", {330, 80}, {400, 170}, Tile::kUniverse, QRect(), {556, 175}},
    {"over Image2", {330, 80}, {400, 170}, Tile::kUniverse, QRect(), {400, 165}},
    {"beneath the task line",
     {330, 80},
     {330, 20},
     Tile::kUniverse,
     QRect(320, 10, 224, 27),
     {430, 45}},
    {"beneath «очистить» and «проверить»",
     {330, 400},
     {570, 510},
     Tile::kPlanetarySystem,
     QRect(562, 502, 116, 21),
     {700, 530}},
    {"beneath «проверить»",
     {330, 400},
     {570, 510},
     Tile::kPlanetarySystem,
     QRect(698, 502, 86, 21),
     {690, 505}},
    {"beneath «?»", {330, 80}, {40, 510}, Tile::kUniverse, QRect(42, 502, 21, 21), {200, 505}},
};

TEST_F(ShownExerciseWindow, ADraggedTilePassesOverTilesAndMarkersAndBeneathTheTextAndButtons) {
  Drag({330, 320}, {330, 320});  // the buttons enabled, as they stay from now on
  const QImage start = Render();
  for (const OverlapCase& c : kOverlapCases) {
    SCOPED_TRACE(c.what);
    Press(c.from);
    Move(c.to);
    const QImage dragging = Render();
    const QPoint tile_at = Find("Image" + std::to_string(Index(c.tile) + 1))->pos();
    EXPECT_EQ(dragging.pixel(c.tile_pixel), ExpectedTile(c.tile).pixel(c.tile_pixel - tile_at));
    if (!c.above.isNull()) {
      EXPECT_EQ(dragging.copy(c.above), start.copy(c.above));
    }
    Release({330, -100});  // back to its slot
  }
  ExpectColumn(Render(), kStartTops);
}

}  // namespace
