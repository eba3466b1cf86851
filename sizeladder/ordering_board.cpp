#include "ordering_board.h"

namespace {

// base + to − from in 32-bit arithmetic that wraps instead of overflowing, so that no pointer
// coordinate, however far off, is undefined behaviour.
std::int32_t Shifted(std::int32_t base, std::int32_t to, std::int32_t from) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(base) +
                                   static_cast<std::uint32_t>(to) -
                                   static_cast<std::uint32_t>(from));
}

}  // namespace

OrderingBoard::OrderingBoard(BoardView& view) : view_(view) {
  for (Tile tile : kTiles) tiles_[Index(tile)] = {kColumnLeft, StartTop(tile)};
  markers_.fill(MarkerColour::ButtonFace);
}

void OrderingBoard::PlaceTop(Tile tile, std::int32_t top) {
  tiles_[Index(tile)].top = top;
  view_.SetTileTop(tile, top);
}

void OrderingBoard::GrabTile(Tile tile, std::int32_t x, std::int32_t y) {
  // The window holds the mouse for the dragged tile until its release, so a press on another tile
  // means that release never arrived: the stale drag ends where its tile was last seen.
  if (drag_.Dragging == 1 && tile != dragged_) DropTile(dragged_);
  const bool fresh_grab = drag_.Dragging == 0;
  drag_.Dragging = 1;
  drag_.GrabX = x;
  drag_.GrabY = y;
  view_.BringTileToFront(tile);
  drag_.DropTop = tiles_[Index(tile)].top;
  // A second press on the dragged tile (another mouse button, or a press after its release was
  // lost) keeps the slot the drag started from. That slot stays empty until the drop, so it is the
  // only place the tile can go back to or its swap partner can take; the band the tile hovers over
  // now belongs to a tile that is still standing.
  if (!fresh_grab) return;
  carried_ = false;
  dragged_ = tile;
  if (const SlotRow* slot = BandLookup(drag_.DropTop)) drag_.FromTop = slot->top;
}

void OrderingBoard::MoveTile(Tile tile, std::int32_t x, std::int32_t y) {
  if (drag_.Dragging != 1) return;
  TilePosition& position = tiles_[Index(tile)];
  position.left = Shifted(position.left, x, drag_.GrabX);
  view_.SetTileLeft(tile, position.left);
  position.top = Shifted(position.top, y, drag_.GrabY);
  view_.SetTileTop(tile, position.top);
}

void OrderingBoard::DropTile(Tile tile) {
  drag_.Dragging = 0;
  carried_ = false;
  drag_.DropTop = tiles_[Index(tile)].top;
  if (const SlotRow* slot = BandLookup(drag_.DropTop)) {
    drag_.ToTop = slot->top;
    if (drag_.ToTop == drag_.FromTop) {
      PlaceTop(tile, drag_.FromTop);
    } else {
      for (Tile other : kTiles) {
        if (other == tile || tiles_[Index(other)].top != drag_.ToTop) continue;
        PlaceTop(other, drag_.FromTop);
        PlaceTop(tile, drag_.ToTop);
      }
    }
  } else {
    PlaceTop(tile, drag_.FromTop);  // a dead zone: back to where it came from
  }
  tiles_[Index(tile)].left = drag_.TileLeft;
  view_.SetTileLeft(tile, drag_.TileLeft);
  buttons_enabled_ = true;
  view_.EnableButtons();
}

void OrderingBoard::EndLostDrag() {
  if (drag_.Dragging == 1) DropTile(dragged_);
}

void OrderingBoard::ClearBoard() {
  for (Tile tile : kTiles) PlaceTop(tile, StartTop(tile));
  for (const SlotRow& slot : kSlotTable) {
    markers_[slot.number - 1] = MarkerColour::ButtonFace;
    view_.SetMarkerColour(slot.number, MarkerColour::ButtonFace);
  }
  // A clear in mid-drag has just put the dragged tile on its start slot, so that slot, not the one
  // the drag began on, is the place it goes back to or its swap partner takes.
  if (drag_.Dragging == 1) drag_.FromTop = StartTop(dragged_);
}

void OrderingBoard::CheckBoard() {
  for (const SlotRow& slot : kSlotTable) {
    const bool right = tiles_[Index(slot.correct_tile)].top == slot.top;
    const MarkerColour colour = right ? MarkerColour::Lime : MarkerColour::Red;
    markers_[slot.number - 1] = colour;
    view_.SetMarkerColour(slot.number, colour);
  }
}

void OrderingBoard::PickUpTile(Tile tile) {
  GrabTile(tile, 0, 0);
  carried_ = true;
  MoveTile(tile, kCarryAside, 0);
}

int OrderingBoard::CarriedSlot() const {
  if (!carried_ || drag_.Dragging != 1) return 0;
  const SlotRow* slot = BandLookup(tiles_[Index(dragged_)].top);
  return slot == nullptr ? 0 : slot->number;
}

void OrderingBoard::CarryTile(Tile tile, int step) {
  if (!IsCarrying(tile)) return;
  const int to = CarriedSlot() + step;
  if (to < 1 || to > static_cast<int>(kSlotCount)) return;
  MoveTile(tile, 0, SlotNumber(to).top - tiles_[Index(tile)].top);
}

void OrderingBoard::PutDownTile(Tile tile) {
  if (IsCarrying(tile)) DropTile(tile);
}

void OrderingBoard::PutBackTile(Tile tile) {
  if (!IsCarrying(tile)) return;
  MoveTile(tile, 0, drag_.FromTop - tiles_[Index(tile)].top);
  DropTile(tile);
}
