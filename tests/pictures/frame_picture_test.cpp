// The lesson viewer's frame picture as the program carries it.
#include <gtest/gtest.h>

#include <algorithm>

#include "gif_expectations.h"
#include "gif_picture.h"
#include "picture_files.h"

namespace {

// The see-through window checked below fits inside this size: 1055 x 595 pixels starting at 6, 63.
constexpr int kWidth = 1067, kHeight = 670;

// Decoded on the first call and shared by the tests that follow, so they must only read it.
const GifPicture& Frame() {
  static const GifPicture picture = GifPicture::Decode(FrameFile());
  return picture;
}

// Pixels are stored row by row, so At(5, 9) reads 9 * 1067 + 5 = 9608. Both lookups throw when out
// of range, but an x past the right edge would land in the next row.
Rgb At(int x, int y) {
  const IndexedBitmap& bitmap = Frame().frame().bitmap;
  return bitmap.palette.at(bitmap.pixels.at(static_cast<std::size_t>(y) * bitmap.width + x));
}

// Each cast keeps the low eight bits: 0xB2D2EA >> 8 is 0xB2D2, which leaves 0xD2 for green.
Rgb Hex(std::uint32_t rgb) {
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
          static_cast<std::uint8_t>(rgb)};
}

std::string Name(Rgb c) {
  // Exactly "#", six digits and the closing null.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
  return text;
}

// Both ends count as inside and may come in either order per channel; equal ends demand that exact
// colour.
bool Between(Rgb c, Rgb a, Rgb b) {
  auto in = [](int v, int x, int y) { return v >= std::min(x, y) && v <= std::max(x, y); };
  return in(c.r, a.r, b.r) && in(c.g, a.g, b.g) && in(c.b, a.b, b.b);
}

TEST(FramePicture, FileIsLaidOutBlockByBlock) {
  ExpectGifLayout(FrameFile(), {kWidth, kHeight, 64, 6, 1, true, 63, 6});
}

TEST(FramePicture, DecodesToOneStillFrameSeeThroughAtBlack) {
  const GifPicture& gif = Frame();
  EXPECT_EQ(gif.version, "GIF89a");
  EXPECT_EQ(gif.screen_width, kWidth);
  EXPECT_EQ(gif.screen_height, kHeight);
  EXPECT_EQ(gif.colour_resolution, 6);
  EXPECT_FALSE(gif.colour_table_sorted);
  EXPECT_EQ(gif.background_index, 1);
  EXPECT_EQ(gif.aspect_byte, 0);
  EXPECT_FALSE(gif.has_application_extension);
  EXPECT_EQ(gif.comment.size(), 123u);
  // Stops the test here unless there is exactly one frame, since the checks below read it.
  ASSERT_EQ(gif.frames.size(), 1u);
  const GifFrame& frame = gif.frame();
  EXPECT_EQ(frame.left, 0);
  EXPECT_EQ(frame.top, 0);
  EXPECT_EQ(frame.width, kWidth);
  EXPECT_EQ(frame.height, kHeight);
  EXPECT_FALSE(frame.interlaced);
  EXPECT_EQ(frame.delay_ms, 100);
  EXPECT_EQ(frame.disposal_method, 1);
  EXPECT_FALSE(frame.user_input);
  EXPECT_EQ(frame.transparent_index, 63);
  // The colour is optional, so an absent one fails here as well as a wrong one.
  EXPECT_EQ(frame.transparent_colour, Rgb{});
  EXPECT_EQ(frame.lzw_minimum_code_size, 6);
}

TEST(FramePicture, PaletteIsLightButForTheSeeThroughBlack) {
  const auto& colours = Frame().global_colours;
  ASSERT_EQ(colours.size(), 64u);
  EXPECT_EQ(colours[63], Hex(0x000000));
  EXPECT_EQ(colours[0], Hex(0x020202));
  EXPECT_EQ(colours[1], Hex(0xA6A6A6));
  // Entries 0, 1 and 63 are left out because they are matched exactly above.
  for (std::size_t i = 2; i < 63; ++i) {
    const Rgb c = colours[i];
    EXPECT_GT(std::min({c.r, c.g, c.b}), 0xA6)
        << "entry " << i << " " << Name(c) << " is darker than entry 1";
    // Blue may fall short of red by at most 4, so 0xFEFEFA just passes. The sum is an int and
    // cannot wrap at 255.
    EXPECT_GE(c.b + 4, c.r) << "entry " << i << " " << Name(c) << " is neither grey nor pale blue";
  }
  // Entry 0 is nearly black, which is acceptable only while no pixel uses it.
  for (std::uint8_t index : Frame().frame().bitmap.pixels)
    ASSERT_NE(index, 0) << "entry 0 is drawn";
}

TEST(FramePicture, SeesThroughExactlyAtTheSlideWindowAndTheFourCorners) {
  const IndexedBitmap& bitmap = Frame().frame().bitmap;
  ASSERT_EQ(bitmap.width, kWidth);
  ASSERT_EQ(bitmap.height, kHeight);
  std::size_t see_through = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Both ends are inclusive: 1060 - 6 + 1 = 1055 columns and 657 - 63 + 1 = 595 rows.
      const bool window = x >= 6 && x <= 1060 && y >= 63 && y <= 657;
      const bool corner = (x == 0 || x == kWidth - 1) && (y == 0 || y == kHeight - 1);
      // Compares the index, not the colour, because transparency in a GIF belongs to a palette
      // entry.
      const bool transparent = bitmap.pixels[static_cast<std::size_t>(y) * kWidth + x] == 63;
      ASSERT_EQ(transparent, window || corner) << "at " << x << ", " << y;
      see_through += transparent;
    }
  }
  EXPECT_EQ(see_through, 1055u * 595u + 4u);
}

struct DesignPoint {
  const char* element;
  int x, y;
  std::uint32_t low, high;  // the colour lies between these, channel by channel
};

TEST(FramePicture, ElementsStandWhereTheDesignPlacesThem) {
  // The panel outline points sit one pixel outside the see-through window: columns 5 and 1061,
  // rows 62 and 658.
  const DesignPoint points[] = {
      {"outer border, top", 300, 0, 0xC2C2C2, 0xC5C6C6},
      {"outer border, right", 1066, 300, 0xC2C2C2, 0xC5C6C6},
      {"outer border, bottom", 300, 669, 0xCACACA, 0xCACECE},
      {"outer border, left", 0, 300, 0xCACACA, 0xCACECE},
      {"header outline, top", 500, 5, 0xB2D2EA, 0xB2D2EA},
      {"header outline, right", 1061, 30, 0xB2D2EA, 0xB2D2EA},
      {"header outline, left", 5, 30, 0xACCEE7, 0xACCEE7},
      {"header outline, bottom", 500, 52, 0xAECAE2, 0xAECAE2},
      {"header inner line", 500, 6, 0xD1DEEA, 0xD1DEEA},
      {"header gradient, row 7", 500, 7, 0xF3F2F1, 0xF3F2F1},
      {"header gradient, middle", 500, 29, 0xD9D9D9, 0xF2F1F0},
      {"header gradient, row 51", 500, 51, 0xD6D6D6, 0xDADADA},
      {"header shadow", 500, 53, 0xCEE2F1, 0xCEE2F1},
      {"panel outline, top", 500, 62, 0xC2C2C2, 0xC2C2C2},
      {"panel outline, bottom", 500, 658, 0xB6B6B6, 0xB6B6B6},
      {"panel outline, left", 5, 360, 0xB6B6B6, 0xC2C2C2},
      {"panel outline, right", 1061, 360, 0xB6B6B6, 0xC2C2C2},
      {"margin, above the bar", 500, 2, 0xEEF2F4, 0xFEFEFA},
      {"margin, between bar and panel", 500, 58, 0xEEF2F4, 0xFEFEFA},
      {"margin, beside the panel", 2, 360, 0xEEF2F4, 0xFEFEFA},
      {"margin, below the panel", 500, 664, 0xEEF2F4, 0xFEFEFA},
  };
  for (const DesignPoint& p : points)
    EXPECT_TRUE(Between(At(p.x, p.y), Hex(p.low), Hex(p.high)))
        << p.element << " at " << p.x << ", " << p.y << " is " << Name(At(p.x, p.y));
}

TEST(FramePicture, HeaderBarHasRoundedCornersAndAFallingGradient) {
  // The outermost corner pixel of the bar lies outside its curve; the straight outline starts
  // within the radius.
  for (const auto& [x, y] :
       {std::pair{5, 5}, std::pair{1061, 5}, std::pair{5, 52}, std::pair{1061, 52}}) {
    // The outline's red is at most 0xB2, so a red above 0xD0 shows that the outline does not reach
    // the corner.
    const Rgb c = At(x, y);
    EXPECT_GT(c.r, 0xD0) << "corner " << x << ", " << y << " is " << Name(c);
  }
  EXPECT_EQ(At(9, 5), Hex(0xB2D2EA));
  EXPECT_EQ(At(5, 9), Hex(0xACCEE7));
  // Starts at 8 so that the first row compared against is 7, the top of the gradient. Row 6 is the
  // darker inner line, and row 7 would fail against it.
  for (int y = 8; y <= 51; ++y) {
    const Rgb above = At(500, y - 1), here = At(500, y);
    // Only red is compared, and equal neighbouring rows pass.
    EXPECT_LE(here.r, above.r) << "row " << y;
    EXPECT_EQ(At(20, y), here) << "rows are even across the bar, row " << y;
  }
}

// The tests that use Frame() see the picture through GifPicture alone; this one sets a second
// reader beside it.
TEST(FramePicture, GifsicleReadsWhatOurDecoderReads) { ExpectGifsicleAgrees(FramePath()); }

}  // namespace
