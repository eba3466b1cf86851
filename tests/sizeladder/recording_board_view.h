#pragma once
// A BoardView for tests: writes each call as one line and mirrors what a window would show.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "board_view.h"
#include "ordering_board.h"

class RecordingBoardView : public BoardView {
 public:
  bool record = true;  // off in long runs, where only the mirrored state matters
  std::vector<std::string> calls;
  std::array<TilePosition, kTileCount> shown{};
  std::array<MarkerColour, kSlotCount> markers{};
  bool buttons_enabled = false;

  RecordingBoardView() {
    for (Tile tile : kTiles) shown[Index(tile)] = {kColumnLeft, StartTop(tile)};
    markers.fill(MarkerColour::ButtonFace);
  }

  void SetTileLeft(Tile tile, std::int32_t left) override {
    shown[Index(tile)].left = left;
    Note("left " + Name(tile) + " " + std::to_string(left));
  }
  void SetTileTop(Tile tile, std::int32_t top) override {
    shown[Index(tile)].top = top;
    Note("top " + Name(tile) + " " + std::to_string(top));
  }
  void BringTileToFront(Tile tile) override { Note("front " + Name(tile)); }
  void EnableButtons() override {
    buttons_enabled = true;
    Note("enable");
  }
  void SetMarkerColour(int slot, MarkerColour colour) override {
    markers.at(slot - 1) = colour;
    static constexpr const char* kNames[] = {"face", "lime", "red"};
    Note("marker " + std::to_string(slot) + " " + kNames[static_cast<int>(colour)]);
  }

  // The calls made since the last Take.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(calls);
    return taken;
  }

 private:
  static std::string Name(Tile tile) { return std::string(RowOf(tile).word); }
  void Note(std::string line) {
    if (record) calls.push_back(std::move(line));
  }
};
