#pragma once
// The rules of the exercise: drag a tile, settle it into the slot under its top (snap and swap, or
// back to where it came from), clear the column and check it against the answer key.
#include <array>
#include <cstdint>

#include "board_tiles.h"
#include "board_view.h"

struct TilePosition {
  std::int32_t left = 0;
  std::int32_t top = 0;
  friend bool operator==(const TilePosition&, const TilePosition&) = default;
};

// The drag state, one for the whole board.
struct DragState {
  std::int32_t TileLeft = kColumnLeft;  // the column's left; every drop puts the tile back on it
  std::uint8_t Dragging = 0;            // 1 from a grab to the next drop
  std::int32_t GrabX = 0;               // the pointer inside the tile at the grab
  std::int32_t GrabY = 0;
  std::int32_t FromTop = 0;  // the slot the dragged tile was taken from
  std::int32_t ToTop = 0;    // the slot the last drop in a band resolved to
  std::int32_t DropTop = 0;  // the tile's top at the last grab or drop
};

class OrderingBoard {
 public:
  // The board starts in the start order at the column's left, markers without a verdict, buttons
  // disabled; the window shows that state from its own definition, so no view call is made.
  explicit OrderingBoard(BoardView& view);

  // A press on the tile; x, y: the pointer relative to the tile's top-left corner. A press on
  // another tile while a drag is under way first settles that drag, as its release was lost.
  void GrabTile(Tile tile, std::int32_t x, std::int32_t y);
  // A pointer move that the tile receives; ignored unless a drag is under way.
  void MoveTile(Tile tile, std::int32_t x, std::int32_t y);
  // A release on the tile: settles it by its top alone.
  void DropTile(Tile tile);
  // The window lost the mouse in mid-drag without a release (the grab was broken, the window
  // hidden or deactivated): the drag ends as a release at the last position seen. Nothing
  // happens while no drag is under way.
  void EndLostDrag();
  // "очистить": the start order and no verdicts.
  void ClearBoard();
  // "проверить": each marker lime when the slot's correct tile stands on it, else red.
  void CheckBoard();

  // Moves from the keyboard, made of the same grab, moves and drop as a drag: the tile is picked
  // up as by a press at its top-left corner and set a little aside, carried a whole slot at a
  // time, then put down as by a release (snap and swap), or put back on the slot it came from.
  void PickUpTile(Tile tile);
  // One slot up (-1) or down (+1), staying within the column; nothing unless `tile` is carried.
  void CarryTile(Tile tile, int step);
  void PutDownTile(Tile tile);
  void PutBackTile(Tile tile);
  // The tile carried from the keyboard, if any, and the slot (1 to 5) it is carried over.
  bool IsCarrying(Tile tile) const { return carried_ && drag_.Dragging == 1 && dragged_ == tile; }
  int CarriedSlot() const;

  // TileLeft ← left: the column every later drop puts the tile back on.
  void SetColumnLeft(std::int32_t left) { drag_.TileLeft = left; }

  TilePosition Position(Tile tile) const { return tiles_[Index(tile)]; }
  MarkerColour Marker(int slot) const { return markers_[slot - 1]; }
  bool ButtonsEnabled() const { return buttons_enabled_; }
  bool IsDragging() const { return drag_.Dragging == 1; }
  const DragState& Drag() const { return drag_; }

 private:
  void PlaceTop(Tile tile, std::int32_t top);

  BoardView& view_;
  std::array<TilePosition, kTileCount> tiles_;
  std::array<MarkerColour, kSlotCount> markers_;
  bool buttons_enabled_ = false;
  DragState drag_;
  // The tile the current drag started with: the one a lost release settles, and whose start slot a
  // clear in mid-drag sends it back to.
  Tile dragged_ = Tile::kUniverse;
  bool carried_ = false;  // the current drag was picked up from the keyboard
};

// How far aside a tile carried from the keyboard stands, so that the tile it would swap with shows.
inline constexpr std::int32_t kCarryAside = -24;
