/*
 * Collects expected rows relative to a window's corner, then reads each back at the window's real
 * position, stopping at the first that differs or cannot be read. A probe without rows matches at
 * once.
 */
#include "pixel_probe.h"

#include <algorithm>
#include <cstddef>

void PixelProbe::AddPicture(int left, int top, int width, int height, int rows,
                            const std::function<std::uint32_t(int x, int y)>& pixel) {
  for (int i = 0; i < rows; ++i) {
    // A single row comes from the middle, which also avoids dividing by zero; height 50 with 3
    // rows gives y = 0, 24 and 49.
    const int y = rows == 1 ? height / 2 : (height - 1) * i / (rows - 1);
    Row row{left, top + y, {}};
    row.pixels.reserve(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) row.pixels.push_back(pixel(x, y));
    rows_.push_back(std::move(row));
  }
}

void PixelProbe::AddPlainRow(int left, int top, int width, std::uint32_t colour) {
  rows_.push_back({left, top, std::vector<std::uint32_t>(static_cast<std::size_t>(width), colour)});
}

void PixelProbe::AddInkRow(int left, int top, int width, std::uint32_t background) {
  // The width must be above 0, since Matches knows an ink row by it.
  rows_.push_back({left, top, {background}, width});
}

bool PixelProbe::Matches(XScreen& screen, int origin_x, int origin_y) const {
  std::vector<std::uint32_t> seen;
  for (const Row& row : rows_) {
    const int width = row.ink_width > 0 ? row.ink_width : static_cast<int>(row.pixels.size());
    if (!screen.ReadRow(origin_x + row.left, origin_y + row.top, width, seen)) return false;
    if (row.ink_width > 0) {
      if (std::ranges::all_of(seen, [&](std::uint32_t p) { return p == row.pixels[0]; }))
        return false;
      continue;
    }
    for (std::size_t x = 0; x < seen.size(); ++x)
      if (row.pixels[x] != kAnyPixel && row.pixels[x] != seen[x]) return false;
  }
  return true;
}
