#pragma once
// What the ordering board asks of the screen. Every call is made synchronously, before the board
// operation that makes it returns; a call repeating the value on show changes nothing visible.
#include <cstdint>

#include "board_tiles.h"

// A marker's colour: the window's own background (no verdict), right or wrong.
enum class MarkerColour : std::uint8_t { ButtonFace, Lime, Red };

class BoardView {
 public:
  virtual ~BoardView() = default;
  virtual void SetTileLeft(Tile tile, std::int32_t left) = 0;
  virtual void SetTileTop(Tile tile, std::int32_t top) = 0;
  // From now on the tile is drawn above the other four.
  virtual void BringTileToFront(Tile tile) = 0;
  // Enables "очистить", then "проверить".
  virtual void EnableButtons() = 0;
  // Paints the marker of slot 1 to 5 (Shape1 to Shape5).
  virtual void SetMarkerColour(int slot, MarkerColour colour) = 0;
};
