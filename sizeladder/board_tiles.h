#pragma once
// The fixed layout of the exercise: five tiles, five slots 80 pixels apart, and the capture band
// through which a release top resolves to a slot.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The five tiles, named after the picture controls that show them.
enum class Tile : std::uint8_t { Image1, Image2, Image3, Image4, Image5 };

inline constexpr std::size_t kTileCount = 5;
inline constexpr std::size_t kSlotCount = 5;

constexpr std::size_t Index(Tile tile) { return static_cast<std::size_t>(tile); }

inline constexpr std::array<Tile, kTileCount> kTiles{Tile::Image1, Tile::Image2, Tile::Image3,
                                                     Tile::Image4, Tile::Image5};

// Every tile starts at this left, and every drop puts the dropped tile back on it.
inline constexpr std::int32_t kColumnLeft = 320;

struct TileRow {
  Tile tile;
  std::string_view control;  // the picture control
  std::string_view label;    // the text drawn in the tile's picture (UTF-8)
  int start_slot;            // 1 to 5, from the top
  int correct_slot;          // where the tile belongs in order of increasing size
};

inline constexpr std::array<TileRow, kTileCount> kTileTable{{
    {Tile::Image1, "Image1", "Вселенная", 1, 5},
    {Tile::Image2, "Image2", "планета", 2, 1},
    {Tile::Image3, "Image3", "галактика", 3, 4},
    {Tile::Image4, "Image4", "звезда", 4, 2},
    {Tile::Image5, "Image5", "планетная система", 5, 3},
}};

struct SlotRow {
  int number;                // 1 to 5, from the top
  std::int32_t top;          // the top of a tile standing on the slot
  std::int32_t band_first;   // the capture band: the release tops that resolve to this slot,
  std::int32_t band_last;    // both ends included
  std::string_view marker;   // the marker beside the slot
  Tile correct_tile;         // the tile that belongs here
};

inline constexpr std::array<SlotRow, kSlotCount> kSlotTable{{
    {1, 70, 41, 100, "Shape1", Tile::Image2},
    {2, 150, 121, 180, "Shape2", Tile::Image4},
    {3, 230, 201, 260, "Shape3", Tile::Image5},
    {4, 310, 281, 340, "Shape4", Tile::Image3},
    {5, 390, 361, 420, "Shape5", Tile::Image1},
}};

constexpr const TileRow& RowOf(Tile tile) { return kTileTable[Index(tile)]; }
constexpr const SlotRow& SlotNumber(int number) { return kSlotTable[number - 1]; }
constexpr std::int32_t StartTop(Tile tile) { return SlotNumber(RowOf(tile).start_slot).top; }

// The slot whose capture band holds `top`, or nullptr when `top` lies in a dead zone.
constexpr const SlotRow* BandLookup(std::int32_t top) {
  for (const SlotRow& slot : kSlotTable)
    if (top >= slot.band_first && top <= slot.band_last) return &slot;
  return nullptr;
}

// The two tables must tell one story: bands from 29 above to 30 below each top, tiles and slots
// agreeing on the answer key, each slot taken by exactly one tile at start and when solved.
constexpr bool TablesAgree() {
  for (std::size_t i = 0; i < kSlotCount; ++i) {
    const SlotRow& slot = kSlotTable[i];
    if (slot.number != static_cast<int>(i) + 1) return false;
    if (slot.band_first != slot.top - 29 || slot.band_last != slot.top + 30) return false;
    if (i > 0 && slot.top != kSlotTable[i - 1].top + 80) return false;
    if (RowOf(slot.correct_tile).correct_slot != slot.number) return false;
  }
  for (std::size_t i = 0; i < kTileCount; ++i) {
    const TileRow& tile = kTileTable[i];
    if (tile.tile != kTiles[i]) return false;
    if (tile.start_slot < 1 || tile.start_slot > 5 || tile.correct_slot < 1 ||
        tile.correct_slot > 5)
      return false;
    for (std::size_t j = 0; j < i; ++j)
      if (tile.start_slot == kTileTable[j].start_slot ||
          tile.correct_slot == kTileTable[j].correct_slot)
        return false;
  }
  return true;
}
static_assert(TablesAgree());
