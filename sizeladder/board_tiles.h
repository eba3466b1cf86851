#pragma once
// The fixed layout of the exercise: one row a tile, and the slots the tiles stand on, one a tile,
// 80 pixels apart, each with the capture band through which a release top resolves to it. Every
// count and the answer key come from the tile table, and the picture generator draws each tile's
// word into the picture file its row names.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The five tiles, named after the object each one shows.
enum class Tile : std::uint8_t { kUniverse, kPlanet, kGalaxy, kStar, kPlanetarySystem };

struct TileRow {
  Tile tile;
  std::string_view word;     // the text drawn in the tile's picture (UTF-8)
  std::string_view picture;  // the tile's GIF in sizeladder/pictures, compiled into the program
  int start_slot;            // 1 to 5, from the top
  int size_rank;             // 1 for the smallest object: the slot where the tile belongs
};

// In the order of the enumeration, which is the definition's order of the tiles' controls.
inline constexpr auto kTileTable = std::to_array<TileRow>({
    {Tile::kUniverse, "Вселенная", "tile1.gif", 1, 5},
    {Tile::kPlanet, "планета", "tile2.gif", 2, 1},
    {Tile::kGalaxy, "галактика", "tile3.gif", 3, 4},
    {Tile::kStar, "звезда", "tile4.gif", 4, 2},
    {Tile::kPlanetarySystem, "планетная система", "tile5.gif", 5, 3},
});

inline constexpr std::size_t kTileCount = kTileTable.size();
// One slot a tile.
inline constexpr std::size_t kSlotCount = kTileCount;

constexpr std::size_t Index(Tile tile) { return static_cast<std::size_t>(tile); }

inline constexpr std::array<Tile, kTileCount> kTiles = [] {
  std::array<Tile, kTileCount> tiles{};
  for (std::size_t i = 0; i < kTileCount; ++i) tiles[i] = kTileTable[i].tile;
  return tiles;
}();

// Every tile starts at this left, and every drop puts the dropped tile back on it.
inline constexpr std::int32_t kColumnLeft = 320;
// The top of a tile standing on slot 1, and the distance from one slot to the next.
inline constexpr std::int32_t kFirstSlotTop = 70;
inline constexpr std::int32_t kSlotPitch = 80;

struct SlotRow {
  int number;               // 1 to 5, from the top
  std::int32_t top;         // the top of a tile standing on the slot
  std::int32_t band_first;  // the capture band: the release tops that resolve to this slot,
  std::int32_t band_last;   // both ends included, from 29 above the top to 30 below it
  Tile correct_tile;        // the tile that belongs here
};

// Made from the tile table: a slot's tile is the one whose size rank is the slot's number.
inline constexpr std::array<SlotRow, kSlotCount> kSlotTable = [] {
  std::array<SlotRow, kSlotCount> rows{};
  for (std::size_t i = 0; i < kSlotCount; ++i) {
    const int number = static_cast<int>(i) + 1;
    const std::int32_t top = kFirstSlotTop + kSlotPitch * static_cast<std::int32_t>(i);
    rows[i] = {number, top, top - 29, top + 30, Tile::kUniverse};
    for (const TileRow& row : kTileTable)
      if (row.size_rank == number) rows[i].correct_tile = row.tile;
  }
  return rows;
}();

constexpr const TileRow& RowOf(Tile tile) { return kTileTable[Index(tile)]; }
constexpr const SlotRow& SlotNumber(int number) {
  return kSlotTable[static_cast<std::size_t>(number - 1)];
}
constexpr std::int32_t StartTop(Tile tile) { return SlotNumber(RowOf(tile).start_slot).top; }

// The slot whose capture band holds `top`, or nullptr when `top` lies in a dead zone.
constexpr const SlotRow* BandLookup(std::int32_t top) {
  for (const SlotRow& slot : kSlotTable)
    if (top >= slot.band_first && top <= slot.band_last) return &slot;
  return nullptr;
}

// The tile table must be a whole exercise: rows in the enumeration's order, and the start slots
// and the size ranks each a permutation of 1 to 5, so that every slot holds one tile at start and
// when solved.
constexpr bool TileTableIsWhole() {
  for (std::size_t i = 0; i < kTileCount; ++i) {
    const TileRow& tile = kTileTable[i];
    if (Index(tile.tile) != i) return false;
    if (tile.start_slot < 1 || tile.start_slot > static_cast<int>(kSlotCount) ||
        tile.size_rank < 1 || tile.size_rank > static_cast<int>(kSlotCount))
      return false;
    for (std::size_t j = 0; j < i; ++j)
      if (tile.start_slot == kTileTable[j].start_slot || tile.size_rank == kTileTable[j].size_rank)
        return false;
  }
  return true;
}
static_assert(TileTableIsWhole());
