#pragma once
// A picture reduced to a colour table and one table index a pixel, ready for GIF encoding.
#include <QRgb>
#include <cstdint>
#include <vector>

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<QRgb> palette;         // opaque colours; its size is the table size written
  std::vector<std::uint8_t> pixels;  // width * height indices, rows top to bottom

  std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
