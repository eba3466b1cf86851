#pragma once
// What a window should show, checked on the screen itself: sample rows of expected pixels, and
// rows that must carry some ink, placed relative to the window's top-left corner.
#include <cstdint>
#include <functional>
#include <vector>

#include "x_screen.h"

class PixelProbe {
 public:
  // A pixel that may be anything: a see-through one, or one another control covers.
  static constexpr std::uint32_t kAnyPixel = 0xFFFFFFFFu;

  // `rows` rows of a picture of `width` x `height` drawn at (left, top), spread evenly from its
  // first row to its last; `pixel(x, y)` gives the picture's pixel 0xRRGGBB or kAnyPixel.
  void AddPicture(int left, int top, int width, int height, int rows,
                  const std::function<std::uint32_t(int x, int y)>& pixel);
  // A row of one colour.
  void AddPlainRow(int left, int top, int width, std::uint32_t colour);
  // A row in which at least one pixel differs from `background`: drawn text.
  void AddInkRow(int left, int top, int width, std::uint32_t background);

  // True when every row reads as expected with the window's corner at (origin_x, origin_y).
  bool Matches(XScreen& screen, int origin_x, int origin_y) const;

 private:
  struct Row {
    int left, top;
    std::vector<std::uint32_t> pixels;  // expected; or, for an ink row, one background pixel
    int ink_width = 0;                  // > 0 for an ink row
  };
  std::vector<Row> rows_;
};
