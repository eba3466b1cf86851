// The pieces the lesson window is drawn with: decoded bitmaps as images, the slide on show and the
// centring of a window.
#include "slide_picture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <span>

#include "decode_error.h"
#include "gif_picture.h"
#include "lensdeck_pictures.h"
#include "offscreen_app.h"
#include "picture_image.h"
#include "window_placement.h"

namespace {

TEST(CentredPosition, HalvesTheSpareRoomAndNeverGoesNegative) {
  struct Case {
    ScreenSize screen;
    QSize window;
    QPoint expected;
  };
  const Case kCases[] = {
      {{1152, 864}, {1077, 780}, {37, 42}},
      {{1153, 865}, {1077, 780}, {38, 42}},  // integer division drops the half pixel
      {{1920, 1080}, {1077, 780}, {421, 150}},
      {{1024, 768}, {1077, 700}, {0, 34}},  // wider than the screen: raised to 0
      {{800, 600}, {1077, 780}, {0, 0}},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(CentredPosition(c.screen, c.window), c.expected)
        << c.screen.width << "x" << c.screen.height;
}

TEST(IndexedImage, SeeThroughFollowsTheColourNotTheIndex) {
  IndexedBitmap bitmap;
  bitmap.width = 3;
  bitmap.height = 2;
  bitmap.palette = {{0xF5, 0xF6, 0xF8}, {0, 0, 0}, {0xC2, 0xC2, 0xC2}, {0, 0, 0}};
  bitmap.pixels = {0, 1, 2, 3, 2, 0};

  const QImage clear = IndexedImage(bitmap, Rgb{0, 0, 0});
  ASSERT_EQ(clear.size(), QSize(3, 2));
  const QRgb expected[] = {qRgb(0xF5, 0xF6, 0xF8), qRgba(0, 0, 0, 0),      qRgb(0xC2, 0xC2, 0xC2),
                           qRgba(0, 0, 0, 0),      qRgb(0xC2, 0xC2, 0xC2), qRgb(0xF5, 0xF6, 0xF8)};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(clear.pixel(i % 3, i / 3), expected[i]) << i;

  const QImage opaque = IndexedImage(bitmap, std::nullopt);
  EXPECT_EQ(opaque.pixel(1, 0), qRgb(0, 0, 0));
  EXPECT_EQ(opaque.pixel(0, 1), qRgb(0, 0, 0));
}

// Decoded straight into the image, the frame is the image of its decoded bitmap, pixel for pixel.
TEST(IndexedGifImage, IsTheImageOfTheDecodedBitmap) {
  const GifPicture gif = GifPicture::Decode(lensdeck_pictures::frame_gif());
  for (const bool see_through : {false, true}) {
    SCOPED_TRACE(see_through);
    const QImage direct = IndexedGifImage(lensdeck_pictures::frame_gif(), see_through);
    const QImage copied = IndexedImage(gif.frame().bitmap,
                                       see_through ? gif.frame().transparent_colour : std::nullopt);
    ASSERT_EQ(direct.format(), QImage::Format_Indexed8);
    EXPECT_EQ(direct, copied);
  }
}

// A picture the toolkit cannot hold is a decode error naming the decoder and the size, never a
// null image handed to a decoder to write into.
TEST(NewImageRows, GivesTheImagesRowsOrADecodeError) {
  QImage image;
  const PixelRows rows = NewImageRows(image, 5, 3, QImage::Format_RGB888, "JPEG");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(rows.top, image.bits());
  EXPECT_EQ(rows.stride, 16u);  // 15 bytes, padded to whole words
  try {
    NewImageRows(image, 1 << 30, 2, QImage::Format_RGB888, "GIF");  // no such row length
    ADD_FAILURE() << "no error";
  } catch (const DecodeError& error) {
    EXPECT_STREQ(error.what(), "GIF: no memory for the decoded picture (1073741824 x 2)");
  }
}

TEST(SlidePicture, DecodesOnFirstDrawAndCountsWhileItHoldsPixels) {
  OffscreenApp();
  const JpegPicture held(lensdeck_pictures::slide4_jpg());
  ASSERT_EQ(SlidePicture::LiveDecoded(), 0);
  auto first = std::make_unique<SlidePicture>(held, SlideDecoding::kRgb);
  EXPECT_EQ(first->size(), QSize(1055, 595));
  EXPECT_FALSE(first->decoded());
  EXPECT_EQ(SlidePicture::LiveDecoded(), 0);

  const QImage& image = first->Image();
  EXPECT_EQ(SlidePicture::LiveDecoded(), 1);
  const RgbBitmap reference = held.DecodeRgb();
  EXPECT_EQ(image.pixel(500, 300), qRgb(reference.pixels[(300 * 1055 + 500) * 3],
                                        reference.pixels[(300 * 1055 + 500) * 3 + 1],
                                        reference.pixels[(300 * 1055 + 500) * 3 + 2]));
  first->Image();  // a second drawing decodes nothing more
  EXPECT_EQ(SlidePicture::LiveDecoded(), 1);

  auto second = std::make_unique<SlidePicture>(held, SlideDecoding::kRgb);
  second->Image();
  EXPECT_EQ(SlidePicture::LiveDecoded(), 2);
  first.reset();
  second.reset();
  EXPECT_EQ(SlidePicture::LiveDecoded(), 0);
  // The holder's bytes are untouched and shared, never copied.
  EXPECT_EQ(SlidePicture(held, SlideDecoding::kRgb).jpeg().data().data(),
            lensdeck_pictures::slide4_jpg().data());
}

// The whole pages inside `bytes`, and how many of them are mapped into this process, from the
// present bits of /proc/self/pagemap; nothing where the system has no such file. The pages are the
// system's, whatever their size, as are those that are handed back.
struct Pages {
  int whole = 0;
  int present = 0;
};
std::optional<Pages> MappedPages(std::span<const std::uint8_t> bytes) {
  const long page_size = sysconf(_SC_PAGESIZE);
  if (page_size <= 0) return std::nullopt;
  std::FILE* map = std::fopen("/proc/self/pagemap", "rb");
  if (map == nullptr) return std::nullopt;
  const auto size = static_cast<std::uintptr_t>(page_size);
  const auto start = reinterpret_cast<std::uintptr_t>(bytes.data());
  const std::uintptr_t end = start + bytes.size();
  std::optional<Pages> pages = Pages{};
  for (std::uintptr_t page = (start + size - 1) / size; (page + 1) * size <= end; ++page) {
    std::uint64_t entry = 0;
    if (std::fseek(map, static_cast<long>(page * sizeof entry), SEEK_SET) != 0 ||
        std::fread(&entry, sizeof entry, 1, map) != 1) {
      pages.reset();
      break;
    }
    ++pages->whole;
    pages->present += static_cast<int>(entry >> 63);
  }
  std::fclose(map);
  return pages;
}

// A slide compiled into the program hands its compressed pages back once decoded; they read the
// same when a later copy of the slide decodes them again.
TEST(SlidePicture, HandsBackTheProgramsCompressedPagesOnceDecoded) {
  OffscreenApp();
  const std::span<const std::uint8_t> bytes = lensdeck_pictures::slide2_jpg();
  if (!MappedPages(bytes)) GTEST_SKIP() << "no page map of this process to read";
  const JpegPicture held(bytes);
  SlidePicture kept(held, SlideDecoding::kRgb);
  const QImage reference = kept.Image();
  // Read whole by the decoder: 48 KB, every whole page of it mapped.
  const Pages read = *MappedPages(bytes);
  ASSERT_GT(read.whole, 0);
  ASSERT_EQ(read.present, read.whole);

  SlidePicture handed_back(held, SlideDecoding::kRgb, HeldBytes::kProgramConstant);
  EXPECT_EQ(handed_back.Image(), reference);
  EXPECT_EQ(MappedPages(bytes)->present, 0);
  SlidePicture again(held, SlideDecoding::kRgb, HeldBytes::kProgramConstant);
  EXPECT_EQ(again.Image(), reference);
}

// On a display of 8 bits per pixel or fewer the slide is quantised to at most 236 colours.
TEST(SlidePicture, IndexedDecodingUsesAtMost236Colours) {
  OffscreenApp();
  const JpegPicture held(lensdeck_pictures::slide3_jpg());
  SlidePicture picture(held, SlideDecoding::kIndexed);
  const QImage& image = picture.Image();
  ASSERT_EQ(image.format(), QImage::Format_Indexed8);
  EXPECT_LE(image.colorCount(), 236);

  const IndexedBitmap reference = held.DecodeIndexed();
  std::set<QRgb> used;
  for (int y = 0; y < image.height(); y += 7) {
    for (int x = 0; x < image.width(); x += 5) {
      const Rgb want = reference.palette.at(reference.pixels.at(y * reference.width + x));
      ASSERT_EQ(image.pixel(x, y), qRgb(want.r, want.g, want.b)) << x << "," << y;
      used.insert(image.pixel(x, y));
    }
  }
  // A photograph, dithered: many of the colours are in use.
  EXPECT_GT(used.size(), 100u);
}

}  // namespace
