#include "ordering_board.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "recording_board_view.h"

namespace {

using Tops = std::array<std::int32_t, kTileCount>;
using Calls = std::vector<std::string>;

constexpr Tops kStartTops{70, 150, 230, 310, 390};
// «Вселенная» and «планета» traded places: slot 1 holds its correct tile, no other slot does.
constexpr Tops kSingleSwapTops{150, 70, 230, 310, 390};

constexpr std::int32_t kGrabX = 7;
constexpr std::int32_t kGrabY = 9;

using Colours = std::array<MarkerColour, kSlotCount>;
constexpr MarkerColour F = MarkerColour::ButtonFace;
constexpr MarkerColour L = MarkerColour::Lime;
constexpr MarkerColour R = MarkerColour::Red;

class Board : public testing::Test {
 protected:
  RecordingBoardView view;
  OrderingBoard board{view};

  Tops TopsNow() const {
    Tops tops{};
    for (Tile tile : kTiles) tops[Index(tile)] = board.Position(tile).top;
    return tops;
  }
  Colours MarkersNow() const {
    Colours colours{};
    for (int slot = 1; slot <= 5; ++slot) colours[slot - 1] = board.Marker(slot);
    return colours;
  }
  // A move that brings the tile's corner to (left, top) with the grab point under the pointer.
  void MoveTo(Tile tile, std::int32_t left, std::int32_t top) {
    const TilePosition at = board.Position(tile);
    board.MoveTile(tile, left - at.left + board.Drag().GrabX, top - at.top + board.Drag().GrabY);
  }
  // Grabs the tile and carries it to (left, top) without releasing it.
  void Carry(Tile tile, std::int32_t top, std::int32_t left = kColumnLeft) {
    board.GrabTile(tile, kGrabX, kGrabY);
    MoveTo(tile, left, top);
  }
  void DragTo(Tile tile, std::int32_t top, std::int32_t left = kColumnLeft) {
    Carry(tile, top, left);
    board.DropTile(tile);
  }
  // Every tile at rest on the column's left, and the view showing what the board holds.
  void ExpectAtRest(const Tops& tops) {
    EXPECT_EQ(TopsNow(), tops);
    for (Tile tile : kTiles) {
      EXPECT_EQ(board.Position(tile).left, kColumnLeft) << RowOf(tile).word;
      EXPECT_EQ(view.shown[Index(tile)], board.Position(tile)) << RowOf(tile).word;
    }
    EXPECT_FALSE(board.IsDragging());
  }
};

TEST(BoardTables, SolvedColumnReadsInOrderOfIncreasingSize) {
  std::array<std::string_view, kSlotCount> start{}, solved{};
  for (const TileRow& row : kTileTable) {
    start[row.start_slot - 1] = row.word;
    solved[row.size_rank - 1] = row.word;
    EXPECT_NE(row.start_slot, row.size_rank) << row.word;
  }
  EXPECT_EQ(start, (std::array<std::string_view, 5>{"Вселенная", "планета", "галактика", "звезда",
                                                    "планетная система"}));
  EXPECT_EQ(solved, (std::array<std::string_view, 5>{"планета", "звезда", "планетная система",
                                                     "галактика", "Вселенная"}));
}

TEST_F(Board, ReleaseTopsAtTheBandEdges) {
  struct Case {
    std::int32_t release_top;
    Tops tops;  // where every tile ends, «Вселенная» having been dragged from slot 1
    std::int32_t to_top;  // 0: a dead zone leaves ToTop at its start value
  };
  // clang-format off
  const Case cases[] = {
      {40, kStartTops, 0},
      {41, kStartTops, 70},
      {100, kStartTops, 70},
      {101, kStartTops, 0},
      {120, kStartTops, 0},
      {121, kSingleSwapTops, 150},
      {420, {390, 150, 230, 310, 70}, 390},
      {421, kStartTops, 0},
      {-1, kStartTops, 0},
      {-500, kStartTops, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE("release top " + std::to_string(c.release_top));
    RecordingBoardView fresh_view;
    OrderingBoard fresh(fresh_view);
    fresh.GrabTile(Tile::kUniverse, kGrabX, kGrabY);
    fresh.MoveTile(Tile::kUniverse, kGrabX + 30, kGrabY + c.release_top - 70);
    fresh.DropTile(Tile::kUniverse);
    for (Tile tile : kTiles) {
      EXPECT_EQ(fresh.Position(tile), (TilePosition{kColumnLeft, c.tops[Index(tile)]}))
          << RowOf(tile).word;
      EXPECT_EQ(fresh_view.shown[Index(tile)], fresh.Position(tile));
    }
    EXPECT_EQ(fresh.Drag().DropTop, c.release_top);
    EXPECT_EQ(fresh.Drag().ToTop, c.to_top);
  }
}

TEST_F(Board, OnlyTheTopDecidesWhereTheLeftOfTheReleaseIs) {
  struct Case {
    std::int32_t left, top;
    Tops tops;
  };
  // clang-format off
  const Case cases[] = {
      {0, 160, kSingleSwapTops},
      {800, 300, {310, 150, 230, 70, 390}},
  };
  // clang-format on
  for (const Case& c : cases) {
    RecordingBoardView fresh_view;
    OrderingBoard fresh(fresh_view);
    fresh.GrabTile(Tile::kUniverse, 0, 0);
    fresh.MoveTile(Tile::kUniverse, c.left - kColumnLeft, c.top - 70);
    ASSERT_EQ(fresh.Position(Tile::kUniverse), (TilePosition{c.left, c.top}));
    fresh.DropTile(Tile::kUniverse);
    for (Tile tile : kTiles)
      EXPECT_EQ(fresh.Position(tile), (TilePosition{kColumnLeft, c.tops[Index(tile)]}))
          << "left " << c.left << ", " << RowOf(tile).word;
  }
}

// One short lesson: a grab, a move, a drop that swaps, a drop that returns, a check, a clear.
TEST_F(Board, EachOperationMakesItsViewCallsInOrder) {
  board.GrabTile(Tile::kUniverse, kGrabX, kGrabY);
  EXPECT_EQ(view.Take(), (Calls{"front Вселенная"}));
  EXPECT_TRUE(board.IsDragging());
  EXPECT_EQ(board.Drag().FromTop, 70);

  board.MoveTile(Tile::kUniverse, kGrabX + 10, kGrabY + 90);
  EXPECT_EQ(view.Take(), (Calls{"left Вселенная 330", "top Вселенная 160"}));

  board.DropTile(Tile::kUniverse);
  EXPECT_EQ(view.Take(),
            (Calls{"top планета 70", "top Вселенная 150", "left Вселенная 320", "enable"}));
  ExpectAtRest(kSingleSwapTops);

  board.GrabTile(Tile::kGalaxy, 0, 0);
  board.MoveTile(Tile::kGalaxy, -40, -120);
  view.Take();
  board.DropTile(Tile::kGalaxy);  // top 110: between slots 1 and 2
  EXPECT_EQ(view.Take(), (Calls{"top галактика 230", "left галактика 320", "enable"}));
  ExpectAtRest(kSingleSwapTops);

  board.CheckBoard();
  EXPECT_EQ(view.Take(), (Calls{"marker 1 lime", "marker 2 red", "marker 3 red", "marker 4 red",
                                "marker 5 red"}));

  board.ClearBoard();
  EXPECT_EQ(view.Take(),
            (Calls{"top Вселенная 70", "top планета 150", "top галактика 230", "top звезда 310",
                   "top планетная система 390", "marker 1 face", "marker 2 face", "marker 3 face",
                   "marker 4 face", "marker 5 face"}));
  ExpectAtRest(kStartTops);
}

TEST_F(Board, MoveWhileIdleChangesNothing) {
  for (int round = 0; round < 2; ++round) {  // before any drag, then after one
    for (Tile tile : kTiles) board.MoveTile(tile, 60, -45);
    EXPECT_TRUE(view.Take().empty());
    ExpectAtRest(round == 0 ? kStartTops : kSingleSwapTops);
    DragTo(Tile::kPlanet, 80);
    view.Take();
  }
}

TEST_F(Board, FirstDropEnablesBothButtonsAlsoWhenNothingChanges) {
  EXPECT_FALSE(board.ButtonsEnabled());
  board.GrabTile(Tile::kStar, 3, 3);
  EXPECT_FALSE(board.ButtonsEnabled());
  board.DropTile(Tile::kStar);
  EXPECT_EQ(view.Take(), (Calls{"front звезда", "top звезда 310", "left звезда 320", "enable"}));
  EXPECT_TRUE(board.ButtonsEnabled());
  EXPECT_TRUE(view.buttons_enabled);
  ExpectAtRest(kStartTops);
}

TEST_F(Board, CheckLooksOnlyAtEachSlotsCorrectTile) {
  struct Case {
    const char* name;
    std::vector<std::pair<Tile, std::int32_t>> drops;  // tile and release top, in turn
    bool carry_star_over_slot2;  // then hold «звезда» exactly on slot 2's top, far to the left
    Colours verdict;
  };
  // clang-format off
  const Case cases[] = {
      {"start order", {}, false, {R, R, R, R, R}},
      {"single swap", {{Tile::kUniverse, 160}}, false, {L, R, R, R, R}},
      {"solved",
       {{Tile::kPlanet, 70},
        {Tile::kStar, 150},
        {Tile::kPlanetarySystem, 230},
        {Tile::kGalaxy, 310}},
       false,
       {L, L, L, L, L}},
      // «Вселенная» still stands on slot 2 and «звезда» is off the column: only the top of
      // «звезда» counts.
      {"correct tile carried onto its slot", {{Tile::kUniverse, 160}}, true, {L, L, R, R, R}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingBoardView fresh_view;
    OrderingBoard fresh(fresh_view);
    for (const auto& [tile, top] : c.drops) {
      fresh.GrabTile(tile, 0, 0);
      fresh.MoveTile(tile, 0, top - fresh.Position(tile).top);
      fresh.DropTile(tile);
    }
    if (c.carry_star_over_slot2) {
      fresh.GrabTile(Tile::kStar, 0, 0);
      fresh.MoveTile(Tile::kStar, -kColumnLeft, 150 - 310);
    }
    fresh.CheckBoard();
    for (int slot = 1; slot <= 5; ++slot) {
      EXPECT_EQ(fresh.Marker(slot), c.verdict[slot - 1]) << "slot " << slot;
      EXPECT_EQ(fresh_view.markers[slot - 1], c.verdict[slot - 1]) << "slot " << slot;
    }
  }
}

TEST_F(Board, ClearAfterMovesAndACheckGivesTheStartOrder) {
  DragTo(Tile::kPlanet, 70);
  DragTo(Tile::kPlanetarySystem, 300, 20);
  DragTo(Tile::kGalaxy, 101);
  board.CheckBoard();
  const DragState before = board.Drag();
  board.ClearBoard();
  ExpectAtRest(kStartTops);
  EXPECT_EQ(MarkersNow(), (Colours{F, F, F, F, F}));
  EXPECT_EQ(view.markers, (Colours{F, F, F, F, F}));
  EXPECT_TRUE(board.ButtonsEnabled());
  // Nothing of the drag state changes when no drag is under way.
  EXPECT_EQ(board.Drag().FromTop, before.FromTop);
  EXPECT_EQ(board.Drag().ToTop, before.ToTop);
  EXPECT_EQ(board.Drag().DropTop, before.DropTop);
  EXPECT_EQ(board.Drag().GrabX, before.GrabX);
  EXPECT_EQ(board.Drag().GrabY, before.GrabY);
}

// A second press during a drag (another mouse button) lands on the dragged tile while it hovers
// over another tile's band; the drop must still trade places with that tile.
TEST_F(Board, SecondGrabInMidDragKeepsTheSlotTheDragStartedFrom) {
  Carry(Tile::kUniverse, 160);
  board.GrabTile(Tile::kUniverse, 11, 12);
  EXPECT_EQ(board.Drag().FromTop, 70);
  EXPECT_EQ(board.Drag().GrabX, 11);
  EXPECT_EQ(board.Drag().DropTop, 160);
  MoveTo(Tile::kUniverse, 500, 170);
  board.DropTile(Tile::kUniverse);
  ExpectAtRest(kSingleSwapTops);
}

// The release of a drag of «Вселенная» never arrives (the window was hidden while the button was
// held). Whether the window reports the lost mouse or the next press on another tile is the first
// sign, the stale drag ends as a release where «Вселенная» was last seen, and the next drag works
// on a column with one tile a slot.
TEST_F(Board, ALostReleaseEndsTheDragWhereTheTileWasLastSeen) {
  struct Case {
    const char* name;
    std::int32_t lost_top;  // «Вселенная»'s top when the release was lost
    bool window_reports_it;
    Tile next;  // then dragged to next_top and released
    std::int32_t next_top;
    Tops tops;
  };
  // clang-format off
  const Case cases[] = {
      {"reported, off the column; галактика into a gap", 600, true, Tile::kGalaxy, 270, kStartTops},
      {"unreported, off the column; галактика into a gap", 600, false, Tile::kGalaxy, 270, kStartTops},
      {"unreported, off the column; звезда onto slot 3", 600, false, Tile::kStar, 235,
       {70, 150, 310, 230, 390}},
      {"reported, over slot 2; галактика onto slot 1", 160, true, Tile::kGalaxy, 75,
       {150, 230, 70, 310, 390}},
      {"unreported, over slot 2; галактика onto slot 1", 160, false, Tile::kGalaxy, 75,
       {150, 230, 70, 310, 390}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingBoardView fresh_view;
    OrderingBoard fresh(fresh_view);
    fresh.GrabTile(Tile::kUniverse, 0, 0);
    fresh.MoveTile(Tile::kUniverse, 40, c.lost_top - 70);
    if (c.window_reports_it) {
      fresh.EndLostDrag();
      EXPECT_FALSE(fresh.IsDragging());
      EXPECT_TRUE(fresh.ButtonsEnabled());
    }
    fresh.GrabTile(c.next, 0, 0);
    EXPECT_TRUE(fresh.IsDragging());
    fresh.MoveTile(c.next, 0, c.next_top - StartTop(c.next));
    fresh.DropTile(c.next);
    fresh.EndLostDrag();  // no drag under way: nothing happens
    for (Tile tile : kTiles) {
      EXPECT_EQ(fresh.Position(tile), (TilePosition{kColumnLeft, c.tops[Index(tile)]}))
          << RowOf(tile).word;
      EXPECT_EQ(fresh_view.shown[Index(tile)], fresh.Position(tile)) << RowOf(tile).word;
    }
  }
}

// "очистить" activated from the keyboard while a tile is held: the cleared column is the one the
// rest of the drag works on.
TEST_F(Board, ClearInMidDragMakesTheStartSlotTheOneTheTileCameFrom) {
  struct Case {
    const char* name;
    bool move_after_clear;
    std::int32_t top_after_clear;
    Tops tops;
  };
  // clang-format off
  const Case cases[] = {
      {"released at once", false, 0, kStartTops},
      {"released in a dead zone", true, 200, kStartTops},
      {"released on slot 4", true, 300, {310, 150, 230, 70, 390}},
      {"released on slot 2", true, 140, kSingleSwapTops},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingBoardView fresh_view;
    OrderingBoard fresh(fresh_view);
    // «Вселенная» onto slot 2 first, so it no longer starts there.
    fresh.GrabTile(Tile::kUniverse, 0, 0);
    fresh.MoveTile(Tile::kUniverse, 0, 90);
    fresh.DropTile(Tile::kUniverse);
    fresh.GrabTile(Tile::kUniverse, 0, 0);
    fresh.MoveTile(Tile::kUniverse, -200, 120);  // top 270, left 120
    fresh.ClearBoard();
    EXPECT_TRUE(fresh.IsDragging());
    EXPECT_EQ(fresh.Position(Tile::kUniverse), (TilePosition{120, 70}));  // the left is kept
    EXPECT_EQ(fresh.Drag().FromTop, 70);
    if (c.move_after_clear) fresh.MoveTile(Tile::kUniverse, 0, c.top_after_clear - 70);
    fresh.DropTile(Tile::kUniverse);
    for (Tile tile : kTiles)
      EXPECT_EQ(fresh.Position(tile), (TilePosition{kColumnLeft, c.tops[Index(tile)]}))
          << RowOf(tile).word;
  }
}

// A press of a second button during a drag, its release (the drop), then the first button's moves
// and release, which reach the board while it is idle.
TEST_F(Board, LoneReleaseWhileIdleMovesNoTile) {
  for (Tile tile : kTiles) board.DropTile(tile);  // before any grab: FromTop is still 0
  ExpectAtRest(kStartTops);
  EXPECT_TRUE(board.ButtonsEnabled());

  Carry(Tile::kUniverse, 160);
  board.GrabTile(Tile::kUniverse, 1, 1);
  board.DropTile(Tile::kUniverse);
  MoveTo(Tile::kUniverse, 900, 600);
  board.DropTile(Tile::kUniverse);
  ExpectAtRest(kSingleSwapTops);

  Carry(Tile::kPlanet, 330);
  board.ClearBoard();
  board.DropTile(Tile::kPlanet);
  for (Tile tile : kTiles) board.DropTile(tile);
  ExpectAtRest(kStartTops);
}

// The window never lets a second tile move during a drag, but the board checks nothing about its
// caller: a drop onto a slot where no other tile stands leaves the tile at its release top.
TEST_F(Board, DropOntoASlotNoOtherTileStandsOnKeepsTheReleaseTop) {
  board.GrabTile(Tile::kPlanet, 0, 0);    // FromTop 150
  board.MoveTile(Tile::kPlanet, 0, 450);  // «планета» to 600, out of the column
  // «Вселенная» to left 0, top 100: slot 1, empty.
  board.MoveTile(Tile::kUniverse, -kColumnLeft, 30);
  view.Take();
  board.DropTile(Tile::kUniverse);
  EXPECT_EQ(view.Take(), (Calls{"left Вселенная 320", "enable"}));
  EXPECT_EQ(board.Position(Tile::kUniverse), (TilePosition{kColumnLeft, 100}));
  EXPECT_EQ(board.Drag().ToTop, 70);
}

TEST_F(Board, FarOffPointerCoordinatesWrapInsteadOfOverflowing) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  board.GrabTile(Tile::kUniverse, kMax, kMin);
  board.MoveTile(Tile::kUniverse, kMin, kMax);  // 320 + min − max and 70 + max − min, modulo 2³²
  EXPECT_EQ(board.Position(Tile::kUniverse), (TilePosition{321, 69}));
  board.DropTile(Tile::kUniverse);
  ExpectAtRest(kStartTops);
}

TEST_F(Board, ColumnLeftIsWhereEveryDropPutsTheTile) {
  board.SetColumnLeft(200);
  DragTo(Tile::kGalaxy, 250, 640);
  EXPECT_EQ(board.Position(Tile::kGalaxy), (TilePosition{200, 230}));
  EXPECT_EQ(board.Position(Tile::kPlanet).left, kColumnLeft);
}

// A move from the keyboard is a drag: the same view calls as a press at the tile's corner, moves
// a slot at a time and a release, so it settles as the mouse's drag to the same place does.
TEST_F(Board, KeyboardMovesAreDragsASlotAtATime) {
  struct Case {
    const char* name;
    Tile tile;
    std::vector<int> steps;  // CarryTile steps after PickUpTile
    bool put_back;           // PutBackTile instead of PutDownTile
    Tops tops;               // afterwards
  };
  // clang-format off
  const Case kCases[] = {
      {"put down where it was", Tile::kGalaxy, {}, false, kStartTops},
      {"one down: a swap", Tile::kUniverse, {+1}, false, kSingleSwapTops},
      {"past the ends it stays in the column", Tile::kPlanetarySystem, {+1, -1, -1, -1, -1, -1, -1}, false,
       {390, 150, 230, 310, 70}},
      {"put back after moving", Tile::kPlanet, {-1, +1, +1}, true, kStartTops},
  };
  // clang-format on
  for (const Case& test : kCases) {
    SCOPED_TRACE(test.name);
    // The same moves made by the mouse, on a board of their own.
    RecordingBoardView mouse_view;
    OrderingBoard mouse{mouse_view};
    RecordingBoardView keys_view;
    OrderingBoard keys{keys_view};

    keys.PickUpTile(test.tile);
    mouse.GrabTile(test.tile, 0, 0);
    mouse.MoveTile(test.tile, kCarryAside, 0);
    EXPECT_TRUE(keys.IsCarrying(test.tile));
    EXPECT_TRUE(keys.IsDragging());
    int slot = RowOf(test.tile).start_slot;
    for (const int step : test.steps) {
      keys.CarryTile(test.tile, step);
      const int to = slot + step;
      if (to < 1 || to > 5) continue;
      mouse.MoveTile(test.tile, 0, SlotNumber(to).top - SlotNumber(slot).top);
      slot = to;
      EXPECT_EQ(keys.CarriedSlot(), slot);
      EXPECT_EQ(keys.Position(test.tile),
                (TilePosition{kColumnLeft + kCarryAside, SlotNumber(slot).top}));
    }
    if (test.put_back) {
      keys.PutBackTile(test.tile);
      mouse.MoveTile(test.tile, 0, StartTop(test.tile) - SlotNumber(slot).top);
    } else {
      keys.PutDownTile(test.tile);
    }
    mouse.DropTile(test.tile);
    EXPECT_EQ(keys_view.Take(), mouse_view.Take());
    EXPECT_FALSE(keys.IsDragging());
    EXPECT_FALSE(keys.IsCarrying(test.tile));
    for (Tile tile : kTiles) {
      EXPECT_EQ(keys.Position(tile), (TilePosition{kColumnLeft, test.tops[Index(tile)]}))
          << RowOf(tile).word;
      EXPECT_EQ(keys_view.shown[Index(tile)], keys.Position(tile));
    }
    EXPECT_TRUE(keys.ButtonsEnabled());
  }
}

TEST_F(Board, KeyboardMovesOfATileNotCarriedDoNothing) {
  board.CarryTile(Tile::kUniverse, +1);
  board.PutDownTile(Tile::kUniverse);
  board.PutBackTile(Tile::kUniverse);
  EXPECT_EQ(view.Take(), Calls{});
  // A mouse drag is not a carry: the keys leave it alone.
  Carry(Tile::kPlanet, 200);
  view.Take();
  board.CarryTile(Tile::kPlanet, +1);
  board.PutDownTile(Tile::kPlanet);
  board.PutBackTile(Tile::kPlanet);
  EXPECT_EQ(view.Take(), Calls{});
  EXPECT_TRUE(board.IsDragging());
  // A carry ends, as a drag does, when another tile is pressed: the press settles it first.
  board.DropTile(Tile::kPlanet);
  board.PickUpTile(Tile::kUniverse);
  board.CarryTile(Tile::kUniverse, +1);  // over slot 2
  board.GrabTile(Tile::kStar, 5, 5);
  EXPECT_FALSE(board.IsCarrying(Tile::kUniverse));
  EXPECT_EQ(board.Position(Tile::kUniverse), (TilePosition{kColumnLeft, 150}));
  board.DropTile(Tile::kStar);
  ExpectAtRest({150, 70, 230, 310, 390});
}

}  // namespace
