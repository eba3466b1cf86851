#pragma once
// The five tiles of the ordering exercise: light plates like push buttons, each with the name of
// an astronomical object.
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board_tiles.h"
#include "indexed_image.h"

namespace tile_pictures {

// A tile of the exercise's tile table, with how its picture is drawn.
struct Tile {
  std::string_view file;  // under sizeladder/pictures/
  QString label;          // the tile's word
  int height;
  QRgb face;
  QRgb ink;
};

inline constexpr int kWidth = 224;
inline constexpr int kTableSize = 32;
inline constexpr QRgb kOutline = 0xFF7E7E7E;

const std::array<Tile, kTileCount>& Tiles();

// The tile's design in full colour.
QImage Draw(const Tile& tile);
// The design reduced to the tile's own 32-entry table: the ink first (it is also the background
// index), the face, the outline, then the drawing's most frequent colours.
IndexedImage Index(const Tile& tile, const QImage& design);
std::vector<std::uint8_t> Encode(const Tile& tile);

// The face and size of the labels, so that other tools can name them.
QString LabelFontFile();
double LabelPixelSize();

}  // namespace tile_pictures
