// Long seeded runs of the events the exercise window can deliver. The window holds the mouse for
// the pressed tile until the release, so every event of a drag names the grabbed tile: its moves,
// further presses of other buttons, and the release. Between drags a press or a lone release can
// reach any tile, and moves reach tiles while nothing is held. "очистить" and "проверить" can be
// clicked, or activated from the keyboard in mid-drag, once they are enabled. A release can also
// be lost (the window hidden while the button is held): the window may report the lost mouse at
// once, later or never, and from then on only presses and the buttons reach it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <random>
#include <sstream>
#include <string>

#include "ordering_board.h"
#include "recording_board_view.h"

namespace {

class EventSource {
 public:
  explicit EventSource(std::uint32_t seed) : rng_(seed) {}

  int Percent() { return Between(0, 99); }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  Tile AnyTile() { return kTiles[Between(0, static_cast<int>(kTileCount) - 1)]; }

  // A release top: often right at a band's edge, else anywhere around the column.
  std::int32_t TargetTop() {
    if (Percent() < 50) {
      static constexpr int kEdges[] = {-30, -29, 0, 30, 31};
      return kSlotTable[Between(0, static_cast<int>(kSlotCount) - 1)].top + kEdges[Between(0, 4)];
    }
    return Between(-150, 650);
  }
  std::int32_t TargetLeft() { return Between(-300, 1100); }

 private:
  std::mt19937 rng_;
};

// Whether the five tiles stand on the five slot tops, one a slot, at the column's left.
bool OneTileASlot(const OrderingBoard& board) {
  std::array<std::int32_t, kTileCount> tops{};
  for (Tile tile : kTiles) {
    if (board.Position(tile).left != board.Drag().TileLeft) return false;
    tops[Index(tile)] = board.Position(tile).top;
  }
  std::sort(tops.begin(), tops.end());
  for (std::size_t i = 0; i < kSlotCount; ++i)
    if (tops[i] != kSlotTable[i].top) return false;
  return true;
}

bool InStartOrder(const OrderingBoard& board) {
  for (Tile tile : kTiles)
    if (board.Position(tile).top != StartTop(tile)) return false;
  return true;
}

TEST(OrderingBoardRandom, EveryDeliverableSequenceKeepsOneTileASlot) {
  constexpr std::uint32_t kSeed = 0x51ad;
  constexpr int kEvents = 200'000;
  EventSource events(kSeed);
  RecordingBoardView view;
  view.record = false;
  OrderingBoard board(view);

  Tile held = Tile::kUniverse;
  bool window_holds = false;       // the window holds the mouse for `held`
  std::deque<std::string> recent;  // the last events, for the failure message
  int drops = 0, clears = 0, second_grabs_over_a_band = 0, clears_in_mid_drag = 0;
  int lost_releases = 0, presses_on_another_tile_after_one = 0;

  for (int step = 0; step < kEvents; ++step) {
    std::ostringstream event;
    const int roll = events.Percent();
    bool cleared = false;
    if (!board.IsDragging()) {
      if (roll < 40) {
        held = events.AnyTile();
        window_holds = true;
        const int x = events.Between(0, 223), y = events.Between(0, 36);
        board.GrabTile(held, x, y);
        event << "grab " << RowOf(held).word << " " << x << "," << y;
      } else if (roll < 55) {
        const Tile tile = events.AnyTile();
        board.DropTile(tile);
        ++drops;
        event << "lone drop " << RowOf(tile).word;
      } else if (roll < 70) {
        const Tile tile = events.AnyTile();
        board.MoveTile(tile, events.Between(0, 223), events.Between(0, 36));
        event << "idle move " << RowOf(tile).word;
      } else if (roll < 85 && board.ButtonsEnabled()) {
        board.ClearBoard();
        cleared = true;
        event << "clear";
      } else if (board.ButtonsEnabled()) {
        board.CheckBoard();
        event << "check";
      }
    } else if (!window_holds) {
      // The board still holds a drag whose release was lost unnoticed.
      if (roll < 50) {
        const Tile tile = events.AnyTile();
        if (tile != held) ++presses_on_another_tile_after_one;
        held = tile;
        window_holds = true;
        board.GrabTile(held, events.Between(0, 223), events.Between(0, 36));
        event << "press on " << RowOf(held).word << " after a lost release";
      } else if (roll < 65) {
        board.EndLostDrag();
        event << "the lost mouse reported late";
      } else if (roll < 85 && board.ButtonsEnabled()) {
        board.ClearBoard();
        cleared = true;
        event << "clear after a lost release";
      } else if (board.ButtonsEnabled()) {
        board.CheckBoard();
        event << "check after a lost release";
      }
    } else if (roll < 50) {
      // The pointer moves to where the grab point brings the tile's corner to the target.
      const TilePosition at = board.Position(held);
      const std::int32_t left = events.TargetLeft(), top = events.TargetTop();
      board.MoveTile(held, left - at.left + board.Drag().GrabX, top - at.top + board.Drag().GrabY);
      event << "move " << RowOf(held).word << " to " << left << "," << top;
    } else if (roll < 60) {
      const std::int32_t top = board.Position(held).top;
      const SlotRow* over = BandLookup(top);
      if (over != nullptr && over->top != board.Drag().FromTop) ++second_grabs_over_a_band;
      board.GrabTile(held, events.Between(0, 223), events.Between(0, 36));
      event << "second grab " << RowOf(held).word << " at top " << top;
    } else if (roll < 78) {
      board.DropTile(held);
      ++drops;
      event << "drop " << RowOf(held).word;
    } else if (roll < 87) {
      window_holds = false;
      ++lost_releases;
      if (roll < 82) {
        board.EndLostDrag();
        event << "release of " << RowOf(held).word << " lost, the lost mouse reported";
      } else {
        event << "release of " << RowOf(held).word << " lost unnoticed";
      }
    } else if (roll < 94 && board.ButtonsEnabled()) {
      board.ClearBoard();
      cleared = true;
      ++clears_in_mid_drag;
      event << "clear in mid-drag";
    } else if (board.ButtonsEnabled()) {
      board.CheckBoard();
      event << "check in mid-drag";
    }
    if (event.tellp() == 0) continue;  // a disabled button: the window delivers nothing

    recent.push_back(event.str());
    if (recent.size() > 12) recent.pop_front();
    auto history = [&] {
      std::string text = "seed " + std::to_string(kSeed) + ", step " + std::to_string(step) + ":";
      for (const std::string& line : recent) text += "\n  " + line;
      return text;
    };

    for (Tile tile : kTiles) ASSERT_EQ(view.shown[Index(tile)], board.Position(tile)) << history();
    if (!board.IsDragging()) {
      ASSERT_TRUE(OneTileASlot(board)) << history();
    }
    if (cleared) {
      ASSERT_TRUE(InStartOrder(board)) << history();
      ++clears;
    }
  }
  // The run must have met the situations it is about, many times over.
  EXPECT_GT(drops, 10'000);
  EXPECT_GT(clears, 1'000);
  EXPECT_GT(second_grabs_over_a_band, 1'000);
  EXPECT_GT(clears_in_mid_drag, 1'000);
  EXPECT_GT(lost_releases, 1'000);
  EXPECT_GT(presses_on_another_tile_after_one, 1'000);
}

}  // namespace
