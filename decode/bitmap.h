#pragma once
// Decoded pixels, as the decoders hand them to a window.
#include <cstddef>
#include <cstdint>
#include <vector>

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// 8 bits per pixel, rows top to bottom, `width` bytes a row, indices into `palette`.
struct IndexedBitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  std::vector<Rgb> palette;
};

// 24 bits per pixel, rows top to bottom, R G B bytes, `width * 3` bytes a row.
struct RgbBitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// Where decoded rows go: the first byte of the top row, and the distance from one row to the next.
struct PixelRows {
  std::uint8_t* top = nullptr;
  std::size_t stride = 0;
};
