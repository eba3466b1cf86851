// The exercise's five tile pictures as the program carries them.
#include <gtest/gtest.h>

#include "gif_expectations.h"
#include "gif_picture.h"
#include "picture_files.h"

namespace {

// Checks five GIF tile pictures against a table of expected sizes, colours and label boxes. Each
// table row becomes one parameter of the suite, and the fixture decodes that row's file afresh
// before each test body. Two tests hand the file to shared helpers, one for its block layout and
// one for comparison with gifsicle. The others read the decoded result: first its header and frame
// fields, then single pixels looked up through the frame's palette.
struct TileCase {
  int number;  // Image1 to Image5
  int height;
  std::uint32_t face, ink;
  int ink_left, ink_right, ink_top, ink_bottom;
};

constexpr TileCase kTiles[] = {
    {1, 38, 0xF2F2F2, 0x0E0E10, 69, 152, 12, 24},  // "Вселенная"
    {2, 38, 0xF2F2F2, 0x0E0E10, 80, 142, 15, 24},  // "планета"
    {3, 37, 0xF2F2F2, 0x0E0E11, 72, 149, 15, 24},  // "галактика"
    {4, 37, 0xF2F2F2, 0x0E0E11, 85, 136, 15, 26},  // "звезда"
    {5, 37, 0xF2F2F1, 0x0E0E10, 33, 188, 15, 24},  // "планетная система"
};
constexpr int kWidth = 224;

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TileCase; without it, failures would show the parameter as raw bytes.
void PrintTo(const TileCase& tile, std::ostream* out) { *out << "Image" << tile.number; }

// Each cast keeps only the low eight bits, so 0xF2F2F1 splits into F2, F2 and F1.
Rgb Hex(std::uint32_t rgb) {
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
          static_cast<std::uint8_t>(rgb)};
}

class Tile : public ::testing::TestWithParam<TileCase> {
 protected:
  void SetUp() override { gif_ = GifPicture::Decode(TileFile(GetParam().number)); }
  // Pixels are stored row by row: in a 224-wide frame (3, 1) is index 227. Both at() calls throw
  // on a bad index, which fails the test.
  Rgb At(int x, int y) const {
    const IndexedBitmap& b = gif_.frame().bitmap;
    return b.palette.at(b.pixels.at(static_cast<std::size_t>(y) * b.width + x));
  }
  GifPicture gif_;
};

TEST_P(Tile, FileIsLaidOutBlockByBlock) {
  ExpectGifLayout(TileFile(GetParam().number), {kWidth, GetParam().height, 32, 5, 0, false, 0, 5});
}

TEST_P(Tile, DecodesToOneOpaqueFrameOfItsSize) {
  EXPECT_EQ(gif_.version, "GIF89a");
  EXPECT_EQ(gif_.screen_width, kWidth);
  EXPECT_EQ(gif_.screen_height, GetParam().height);
  EXPECT_EQ(gif_.colour_resolution, 5);
  EXPECT_EQ(gif_.global_colours.size(), 32u);
  EXPECT_FALSE(gif_.has_application_extension);
  EXPECT_EQ(gif_.comment.size(), 123u);
  // Asserted, so the frame checks below run only when there is exactly one frame.
  ASSERT_EQ(gif_.frames.size(), 1u);
  const GifFrame& frame = gif_.frame();
  EXPECT_EQ(frame.width, kWidth);
  EXPECT_EQ(frame.height, GetParam().height);
  EXPECT_EQ(frame.delay_ms, 100);
  EXPECT_EQ(frame.disposal_method, 1);
  EXPECT_FALSE(frame.transparent_index.has_value());
  EXPECT_FALSE(frame.transparent_colour.has_value());
  EXPECT_EQ(frame.lzw_minimum_code_size, 5);
  EXPECT_EQ(gif_.global_colours.at(gif_.background_index), Hex(GetParam().ink))
      << "the background index is the text colour's entry";
}

TEST_P(Tile, PlateHasARoundedOutlineAndFaceColouredCorners) {
  const int h = GetParam().height;
  const Rgb face = Hex(GetParam().face), outline = Hex(0x7E7E7E);
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{kWidth - 1, 0}, std::pair{0, h - 1},
                             std::pair{kWidth - 1, h - 1}, std::pair{1, 1}})
    EXPECT_EQ(At(x, y), face) << "corner " << x << ", " << y;
  // Columns 7 to 216 are the straight run; the seven at either end are left to the curve.
  for (int x = 7; x <= kWidth - 8; ++x) {
    EXPECT_EQ(At(x, 0), outline) << "top, column " << x;
    EXPECT_EQ(At(x, h - 1), outline) << "bottom, column " << x;
  }
  for (int y = 7; y <= h - 8; ++y) {
    EXPECT_EQ(At(0, y), outline) << "left, row " << y;
    EXPECT_EQ(At(kWidth - 1, y), outline) << "right, row " << y;
  }
  // The curve is smoothed with greys between the outline and the face.
  const Rgb smoothing = At(3, 1);
  EXPECT_EQ(smoothing.r, smoothing.g);
  EXPECT_EQ(smoothing.g, smoothing.b);
  EXPECT_GE(smoothing.r, 0x84);
  EXPECT_LE(smoothing.r, 0xE8);
  // Row 11 or 10 by height, just above the label's ink.
  EXPECT_EQ(At(112, h / 2 - 8), face);
}

TEST_P(Tile, LabelInkFillsItsBoxAndIsCentred) {
  const TileCase& tile = GetParam();
  const Rgb face = Hex(tile.face);
  // Starts inside out so the first ink pixel sets all four edges. With no ink, left stays 224 and
  // right -1, which the box checks reject.
  int left = kWidth, right = -1, top = tile.height, bottom = -1;
  bool warm = false, blue = false, full_ink = false;
  for (int y = 1; y < tile.height - 1; ++y) {
    // Skips the outline and the curved ends, whose greys would otherwise count as ink.
    for (int x = 8; x < kWidth - 8; ++x) {
      const Rgb c = At(x, y);
      if (c == face) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
      // The sum is computed as int, so it cannot wrap at 255. The ink colour's own channels differ
      // by only 2 or 3.
      warm |= c.r > c.b + 48;
      blue |= c.b > c.r + 48;
      full_ink |= c == Hex(tile.ink);
    }
  }
  EXPECT_NEAR(left, tile.ink_left, 1);
  EXPECT_NEAR(right, tile.ink_right, 1);
  EXPECT_NEAR(top, tile.ink_top, 1);
  EXPECT_NEAR(bottom, tile.ink_bottom, 1);
  // Image1 gives (69 + 152) / 2 = 110.5 against 111.5, exactly at the tolerance.
  EXPECT_NEAR((left + right) / 2.0, (kWidth - 1) / 2.0, 1.0) << "the ink's middle";
  EXPECT_TRUE(full_ink) << "strokes reach the text colour";
  EXPECT_TRUE(warm && blue) << "edges carry warm and blue fringes";
}

TEST_P(Tile, GifsicleReadsWhatOurDecoderReads) {
  ExpectGifsicleAgrees(TilePath(GetParam().number));
}

INSTANTIATE_TEST_SUITE_P(Tiles, Tile, ::testing::ValuesIn(kTiles), [](const auto& info) {
  return "Image" + std::to_string(info.param.number);
});

}  // namespace
