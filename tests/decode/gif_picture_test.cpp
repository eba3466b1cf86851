/*
 * Tests the GIF decoder on files encoded from recipes, so that the expected fields, pixels and
 * byte offsets are known beforehand. A test fills in a recipe, encodes it, decodes the bytes and
 * compares the result with the recipe; damaged files come from changing the recipe before encoding
 * or from cutting and patching the bytes afterwards. Both ways of decoding are covered, into the
 * picture's own bitmap and into rows supplied by the caller, and they have to agree on pixels and
 * on error messages.
 */
#include "gif_picture.h"

#include <gtest/gtest.h>

#include <functional>

#include "decode_error.h"
#include "test_pictures.h"

namespace {

// Pixels whose value runs through the table, so that rows and columns are told apart.
std::vector<std::uint8_t> Ramp(int width, int height, int colours) {
  // Row by row from the top. A step right adds 3 and a step down adds 5, modulo the table size:
  // with 64 colours the pixel at x 20, y 12 is (60 + 60) % 64 = 56. The size must not be 0.
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      pixels.push_back(static_cast<std::uint8_t>((x * 3 + y * 5) % colours));
  }
  return pixels;
}

// Only the size and the pixels are set; position, control block, local table and interlacing keep
// the recipe's defaults until a test changes them.
GifFrameSpec Frame(int width, int height, int colours) {
  GifFrameSpec frame;
  frame.width = width;
  frame.height = height;
  frame.pixels = Ramp(width, height, colours);
  return frame;
}

// A frame-picture-like file: 64 colours, resolution 6, background 1, a see-through index 63.
GifRecipe FrameLike() {
  // Encoded, the header and logical screen take 13 bytes and the colour table 3 * 64 = 192, so the
  // control block starts at byte 205. The corrupt cases quote such offsets in their expected
  // messages; changing this recipe means working them out again.
  GifRecipe recipe;
  recipe.screen_width = 21;
  recipe.screen_height = 13;
  recipe.colour_resolution = 6;
  recipe.background_index = 1;
  recipe.global_colours = TestPalette(64);
  GifFrameSpec frame = Frame(21, 13, 64);
  frame.control = ControlBlock(1, false, true, 10, 63);
  recipe.frames.push_back(frame);
  recipe.comment = "A comment of our own.";
  return recipe;
}

// Only DecodeError is caught, so an exception of another type leaves the function and fails the
// test. The text for success matches none of the expected messages, so a file wrongly accepted
// fails too.
std::string ErrorOf(std::span<const std::uint8_t> bytes) {
  try {
    GifPicture::Decode(bytes);
  } catch (const DecodeError& error) {
    return error.what();
  }
  return "(no error)";
}

// The same, decoding into rows of the caller's.
std::string ErrorDecodingInto(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> rows;
  try {
    // The rows are allocated when the decoder asks for them, as the size is not known before. The
    // stride equals the width, which leaves no spare byte between rows or after the last one.
    GifPicture::DecodeInto(bytes, [&rows](int width, int height) {
      rows.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
      return PixelRows{rows.data(), static_cast<std::size_t>(width)};
    });
  } catch (const DecodeError& error) {
    return error.what();
  }
  return "(no error)";
}

// Two values are derived and not copied: the delay is stored in hundredths of a second, so 10
// reads as 100 ms, and 64 colours need 6 bits, hence the LZW minimum code size 6.
TEST(GifPicture, ReadsEveryFieldOfTheFileAndTheFirstFramesPixels) {
  const GifRecipe recipe = FrameLike();
  const EncodedGif file = EncodeGif(recipe);
  const GifPicture picture = GifPicture::Decode(file.bytes);

  EXPECT_EQ(picture.version, "GIF89a");
  EXPECT_EQ(picture.screen_width, 21);
  EXPECT_EQ(picture.screen_height, 13);
  EXPECT_EQ(picture.colour_resolution, 6);
  EXPECT_FALSE(picture.colour_table_sorted);
  EXPECT_EQ(picture.background_index, 1);
  EXPECT_EQ(picture.aspect_byte, 0);
  EXPECT_EQ(picture.global_colours, TestPalette(64));
  EXPECT_FALSE(picture.has_application_extension);
  EXPECT_EQ(picture.comment, "A comment of our own.");
  ASSERT_EQ(picture.frames.size(), 1u);
  EXPECT_EQ(picture.current_frame, 0u);

  const GifFrame& frame = picture.frame();
  EXPECT_EQ(frame.left, 0);
  EXPECT_EQ(frame.top, 0);
  EXPECT_EQ(frame.width, 21);
  EXPECT_EQ(frame.height, 13);
  EXPECT_FALSE(frame.interlaced);
  EXPECT_EQ(frame.delay_ms, 100);
  EXPECT_EQ(frame.disposal_method, 1);
  EXPECT_FALSE(frame.user_input);
  EXPECT_EQ(frame.transparent_index, 63);
  EXPECT_EQ(frame.transparent_colour, TestPalette(64)[63]);
  EXPECT_EQ(frame.lzw_minimum_code_size, 6);
  EXPECT_EQ(frame.bitmap.width, 21);
  EXPECT_EQ(frame.bitmap.height, 13);
  EXPECT_EQ(frame.bitmap.pixels, recipe.frames[0].pixels);
  EXPECT_EQ(frame.bitmap.palette, TestPalette(64));
}

TEST(GifPicture, ReadsTheOtherHeaderVariants) {
  GifRecipe recipe;
  recipe.gif89 = false;
  // 300 does not fit in one byte, so both bytes of the width count. The frame's left edge at 296
  // needs two bytes as well, and 296 + 4 ends exactly at the screen's right edge.
  recipe.screen_width = 300;
  recipe.screen_height = 2;
  recipe.colour_resolution = 3;
  recipe.sorted = true;
  recipe.background_index = 5;
  recipe.aspect_byte = 49;
  recipe.global_colours = TestPalette(8);
  GifFrameSpec frame = Frame(4, 2, 8);
  frame.left = 296;
  frame.top = 0;
  recipe.frames.push_back(frame);
  const GifPicture old_style = GifPicture::Decode(EncodeGif(recipe).bytes);
  EXPECT_EQ(old_style.version, "GIF87a");
  EXPECT_EQ(old_style.colour_resolution, 3);
  EXPECT_TRUE(old_style.colour_table_sorted);
  EXPECT_EQ(old_style.background_index, 5);
  EXPECT_EQ(old_style.aspect_byte, 49);
  EXPECT_EQ(old_style.frame().left, 296);
  EXPECT_EQ(old_style.frame().lzw_minimum_code_size, 3);
  // This frame has no control block, so delay and disposal read as 0 and there is no transparent
  // index.
  EXPECT_EQ(old_style.frame().delay_ms, 0);
  EXPECT_EQ(old_style.frame().disposal_method, 0);
  EXPECT_FALSE(old_style.frame().transparent_index);

  // The same recipe as a GIF89a file. The two bytes of the delay 0x1234 differ, so reading them in
  // the wrong order would show; the right order gives 4660 hundredths, or 46600 ms.
  recipe.gif89 = true;
  recipe.application_extension = true;
  recipe.frames[0].control = ControlBlock(2, true, false, 0x1234, 0);
  const GifPicture looping = GifPicture::Decode(EncodeGif(recipe).bytes);
  EXPECT_TRUE(looping.has_application_extension);
  EXPECT_EQ(looping.frame().delay_ms, 0x1234 * 10);
  EXPECT_EQ(looping.frame().disposal_method, 2);
  EXPECT_TRUE(looping.frame().user_input);
}

// `flag` and `index` go into the control block; `transparent` tells whether the decoder should
// report a transparent index and colour for a table of `table_size` entries.
struct TransparencyCase {
  const char* name;
  int table_size;
  bool flag;
  int index;
  bool transparent;
};

// An index outside the table is not an error: the picture still decodes and both optionals stay
// empty. In a table of 32 entries 31 is the last valid index, so 32 checks the boundary itself.
TEST(GifPicture, HasATransparentColourOnlyWhenFlaggedAndInsideTheTable) {
  const TransparencyCase cases[] = {
      {"flag set, last entry", 64, true, 63, true},
      {"flag set, first entry", 64, true, 0, true},
      {"flag clear", 64, false, 63, false},
      {"flag set, index past the table", 32, true, 40, false},
      {"flag set, index just past the table", 32, true, 32, false},
  };
  for (const TransparencyCase& c : cases) {
    SCOPED_TRACE(c.name);
    GifRecipe recipe = FrameLike();
    recipe.global_colours = TestPalette(c.table_size);
    // The pixels have to shrink with the table. Those of the recipe run up to 63, and with 32
    // entries the file would be refused for a colour index outside the table.
    recipe.frames[0].pixels = Ramp(21, 13, c.table_size);
    recipe.frames[0].control = ControlBlock(1, false, c.flag, 10, c.index);
    // A copy and not a reference, because the decoded picture is a temporary that ends with this
    // statement.
    const GifFrame frame = GifPicture::Decode(EncodeGif(recipe).bytes).frame();
    EXPECT_EQ(frame.transparent_index.has_value(), c.transparent);
    EXPECT_EQ(frame.transparent_colour.has_value(), c.transparent);
    if (c.transparent) {
      EXPECT_EQ(frame.transparent_index, c.index);
      EXPECT_EQ(frame.transparent_colour, TestPalette(c.table_size)[c.index]);
    }
  }
}

TEST(GifPicture, PutsTheRowsOfAnInterlacedFrameBackInPlace) {
  // The stored order of the four passes, written out by hand for two heights.
  const std::vector<std::vector<int>> stored_orders = {
      {0, 8, 4, 2, 6, 1, 3, 5, 7, 9},
      {0, 8, 16, 4, 12, 2, 6, 10, 14, 1, 3, 5, 7, 9, 11, 13, 15},
  };
  // The passes start at rows 0, 4, 2 and 1 and step by 8, 8, 4 and 2. For height 10 that stores 0
  // 8, then 4, then 2 6, then 1 3 5 7 9.
  for (const std::vector<int>& order : stored_orders) {
    const int height = static_cast<int>(order.size());
    SCOPED_TRACE(height);
    GifRecipe recipe;
    recipe.screen_width = 6;
    recipe.screen_height = height;
    recipe.global_colours = TestPalette(32);
    GifFrameSpec frame;
    frame.width = 6;
    frame.height = height;
    frame.interlaced = true;
    frame.stored_rows = order;
    // Row y begins with the value y, at most 16 here, so no two rows are alike and a misplaced row
    // is noticed. Odd columns are shifted by 17, modulo the 32 colours.
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < 6; ++x)
        frame.pixels.push_back(static_cast<std::uint8_t>((y + (x % 2) * 17) % 32));
    }
    recipe.frames.push_back(frame);
    const GifPicture picture = GifPicture::Decode(EncodeGif(recipe).bytes);
    EXPECT_TRUE(picture.frame().interlaced);
    EXPECT_EQ(picture.frame().bitmap.pixels, frame.pixels);
  }
}

// Into rows of the caller's, with a stride beyond the width as an image's padded rows have: every
// row at its place, plain or interlaced, the padding untouched, the frame's bitmap without pixels.
TEST(GifPicture, DecodesIntoGivenRowsAsIntoItsOwnBitmap) {
  for (const bool interlaced : {false, true}) {
    SCOPED_TRACE(interlaced);
    GifRecipe recipe = FrameLike();
    recipe.frames[0].interlaced = interlaced;
    // The four passes for 13 rows: 0 8, then 4 12, then 2 6 10, then the odd rows.
    if (interlaced) recipe.frames[0].stored_rows = {0, 8, 4, 12, 2, 6, 10, 1, 3, 5, 7, 9, 11};
    const std::vector<std::uint8_t> bytes = EncodeGif(recipe).bytes;
    const IndexedBitmap own = GifPicture::Decode(bytes).frame().bitmap;

    constexpr std::size_t kStride = 24;  // 21 pixels a row, padded to whole words
    std::vector<std::uint8_t> rows;
    const GifPicture given = GifPicture::DecodeInto(bytes, [&rows](int width, int height) {
      EXPECT_EQ(width, 21);
      EXPECT_EQ(height, 13);
      // 0xEE is 238, beyond the 64 colour indices, so a filler byte cannot be taken for a decoded
      // pixel.
      rows.assign(kStride * static_cast<std::size_t>(height), 0xEE);
      return PixelRows{rows.data(), kStride};
    });
    // The loops below index up to this size, so a mismatch has to end the test here.
    ASSERT_EQ(rows.size(), kStride * 13);
    for (int y = 0; y < 13; ++y) {
      for (int x = 0; x < 24; ++x) {
        // The first 21 bytes of a row are pixels and the last 3 padding. The decoder's own bitmap
        // has no padding, so there the pixel is at y * 21 + x.
        const std::uint8_t want = x < 21 ? own.pixels[static_cast<std::size_t>(y * 21 + x)] : 0xEE;
        ASSERT_EQ(rows[static_cast<std::size_t>(y) * kStride + static_cast<std::size_t>(x)], want)
            << x << "," << y;
      }
    }
    const IndexedBitmap& bitmap = given.frame().bitmap;
    EXPECT_TRUE(bitmap.pixels.empty());
    EXPECT_EQ(bitmap.width, 21);
    EXPECT_EQ(bitmap.height, 13);
    EXPECT_EQ(bitmap.palette, own.palette);
    EXPECT_EQ(given.frame().transparent_colour,
              GifPicture::Decode(bytes).frame().transparent_colour);
  }
}

TEST(GifPicture, DecodesTheFirstFrameWithItsOwnTableAndRecordsTheOthers) {
  GifRecipe recipe = FrameLike();
  // A sub-block holds at most 255 bytes, so the 300 characters are split and have to be joined
  // again without the length bytes between them.
  recipe.comment = std::string(300, 'c');  // longer than one sub-block
  GifFrameSpec& first = recipe.frames[0];
  first.local_colours = TestPalette(16);
  first.pixels = Ramp(21, 13, 16);
  // 20 would be valid in the global table of 64 entries. That no transparent index is reported
  // shows that the frame's local table is the one that counts.
  first.control = ControlBlock(1, false, true, 10, 20);  // outside its own 16 entries
  GifFrameSpec second = Frame(5, 4, 2);
  second.left = 3;
  second.top = 7;
  second.control = ControlBlock(3, false, true, 25, 1);
  second.local_colours = TestPalette(2);
  recipe.frames.push_back(second);
  // Read through the recipe because push_back can move the frames, after which `first` must not be
  // used.
  const std::vector<std::uint8_t> first_pixels = recipe.frames[0].pixels;

  const GifPicture picture = GifPicture::Decode(EncodeGif(recipe).bytes);
  ASSERT_EQ(picture.frames.size(), 2u);
  EXPECT_EQ(picture.comment, std::string(300, 'c'));
  EXPECT_EQ(picture.current_frame, 0u);
  const GifFrame& one = picture.frames[0];
  EXPECT_EQ(one.bitmap.palette, TestPalette(16));
  EXPECT_EQ(one.bitmap.pixels, first_pixels);
  EXPECT_EQ(one.lzw_minimum_code_size, 4);
  EXPECT_FALSE(one.transparent_index);
  const GifFrame& two = picture.frames[1];
  EXPECT_EQ(two.left, 3);
  EXPECT_EQ(two.top, 7);
  EXPECT_EQ(two.width, 5);
  EXPECT_EQ(two.height, 4);
  EXPECT_EQ(two.delay_ms, 250);
  EXPECT_EQ(two.disposal_method, 3);
  EXPECT_EQ(two.transparent_colour, TestPalette(2)[1]);
  // Two colours would fit in one bit, but 2 is the smallest code size a GIF may have. The empty
  // bitmap checked next shows that later frames are recorded without being decoded.
  EXPECT_EQ(two.lzw_minimum_code_size, 2);
  EXPECT_TRUE(two.bitmap.pixels.empty());
}

// Image data replaced by hand-made sub-blocks, for a 2 x 2 frame with 4 colours (code size 2:
// clear code 4, end code 5, codes of 3 bits packed from the low bit up).
std::vector<std::uint8_t> WithImageData(std::vector<std::uint8_t> sub_blocks) {
  // Everything up to and including the code size byte is kept, hence the + 1, and the rest is
  // dropped. `sub_blocks` must bring its own length bytes and the closing 0; the trailer is added
  // here.
  GifRecipe recipe;
  recipe.screen_width = 2;
  recipe.screen_height = 2;
  recipe.global_colours = TestPalette(4);
  recipe.frames.push_back(Frame(2, 2, 4));
  const EncodedGif file = EncodeGif(recipe);
  std::vector<std::uint8_t> bytes(
      file.bytes.begin(),
      file.bytes.begin() + static_cast<std::ptrdiff_t>(file.code_size_offsets[0] + 1));
  bytes.insert(bytes.end(), sub_blocks.begin(), sub_blocks.end());
  bytes.push_back(';');
  return bytes;
}

// `make` builds the damaged file when the case runs, and `message` is the part of the error text
// that has to appear.
struct CorruptCase {
  const char* name;
  std::function<std::vector<std::uint8_t>()> make;
  const char* message;
};

TEST(GifPicture, RejectsBadDataWithAMessageSayingWhatIsWrong) {
  const EncodedGif good = EncodeGif(FrameLike());
  const std::size_t code_size_at = good.code_size_offsets[0];
  const auto cut = [&good](std::size_t size) {
    return std::vector<std::uint8_t>(good.bytes.begin(),
                                     good.bytes.begin() + static_cast<std::ptrdiff_t>(size));
  };
  // Works on a copy, so `good` stays whole for the other cases; at() throws if the offset lies
  // outside the file.
  const auto patched = [&good](std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> bytes = good.bytes;
    bytes.at(at) = value;
    return bytes;
  };
  const auto code_size = [&](std::uint8_t value) {
    // Captured by value, since `value` no longer exists once code_size has returned.
    return [=] { return patched(code_size_at, value); };
  };
  // Changes the recipe before encoding, so the file is well formed apart from the one thing
  // changed. Patching bytes would not do where the compressed data have to follow the change.
  const auto with_spec = [](std::function<void(GifRecipe&)> change) {
    return [change] {
      GifRecipe recipe = FrameLike();
      change(recipe);
      return EncodeGif(recipe).bytes;
    };
  };

  // The cuts follow the layout: 6 bytes of signature and version, 7 of logical screen, 192 of
  // colour table, then the control block at 205. Byte 401 is where the trailer stood, so that
  // number also depends on the length of the compressed data.
  const CorruptCase cases[] = {
      {"empty input", [] { return std::vector<std::uint8_t>{}; }, "GIF: the input is empty"},
      {"another format",
       [] { return std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 13, 10, 26, 10}; },
       "not a GIF file: it starts with \"\\x89PN\""},
      {"unknown version",
       [&] {
         auto b = good.bytes;
         b[3] = '9';
         b[4] = '0';
         return b;
       },
       "unknown version \"GIF90a\""},
      {"cut in the signature", [&] { return cut(4); }, "ends too early, in the header"},
      {"cut in the logical screen", [&] { return cut(9); },
       "ends too early, in the logical screen"},
      {"cut in the global colour table", [&] { return cut(13 + 3 * 20); }, "ends too early"},
      {"cut in the control block", [&] { return cut(13 + 3 * 64 + 4); },
       "ends too early, in the extension at byte 205"},
      {"cut in the image descriptor", [&] { return cut(code_size_at - 3); },
       "ends too early, in the descriptor of frame 0"},
      {"cut in the image data", [&] { return cut(code_size_at + 40); },
       "ends too early, in the image data of frame 0"},
      {"no trailer", [&] { return cut(good.bytes.size() - 1); },
       "ends too early, in the place of the next block or the trailer, byte 401"},
      {"LZW minimum code size 0", code_size(0), "bad LZW minimum code size 0"},
      {"LZW minimum code size 1", code_size(1), "bad LZW minimum code size 1 at byte"},
      {"LZW minimum code size 9", code_size(9), "bad LZW minimum code size 9"},
      {"LZW minimum code size 12", code_size(12), "bad LZW minimum code size 12"},
      {"unknown block", [&] { return patched(good.bytes.size() - 1, 'X'); },
       "unknown block introducer 0x58"},
      {"short control block", with_spec([](GifRecipe& s) { s.frames[0].control.pop_back(); }),
       "graphic control extension at byte 205 holds 3 bytes instead of 4"},
      {"no colour table",
       [&] {
         auto b = good.bytes;
         // The top bit of byte 10 announces the global table. The 192 table bytes must go as well,
         // or the decoder would read them as blocks.
         b[10] &= 0x7F;  // no global table, and the frame has none of its own
         b.erase(b.begin() + 13, b.begin() + 13 + 3 * 64);
         return b;
       },
       "frame 0 has no colour table"},
      {"empty frame",
       [&] {
         auto b = good.bytes;  // the descriptor's width, just before its packed byte
         // The 10-byte descriptor ends right before the code size, with the packed byte at -1, the
         // height at -3 and -2 and the width at -5 and -4. Both width bytes are cleared, while the
         // height stays 13 as the message shows.
         b[code_size_at - 5] = 0;
         b[code_size_at - 4] = 0;
         return b;
       },
       "frame 0 is empty (0 x 13)"},
      {"no image", with_spec([](GifRecipe& s) { s.frames.clear(); }), "the file holds no image"},
      {"end code before the last pixel",
       [] {
         // The two bytes form 0x0144, which from the low bit up gives the codes 4, 0, 5: clear,
         // one pixel of colour 0, end. Three of the four pixels are missing.
         return WithImageData({2, 0x44, 0x01, 0});
       },
       "the image data of frame 0: Image EOF detected before image complete"},
      {"code not yet defined",
       [] {
         // 0x3C gives the codes 4 and 7. Right after a clear only the colours 0 to 3 and the two
         // control codes have a meaning, so 7 refers to nothing.
         return WithImageData({1, 0x3C, 0});
       },
       "the image data of frame 0: Image is defective"},
      {"image data without their end block",
       [&] {
         GifRecipe recipe = FrameLike();
         // Without a comment, no comment block can stand between the image data and the trailer,
         // so the two bytes cut off below are the right ones.
         recipe.comment.clear();
         auto b = EncodeGif(recipe).bytes;
         b.resize(b.size() - 2);  // the empty block and the trailer
         return b;
       },
       "ends too early, in the image data of frame 0"},
      {"index past the table", with_spec([](GifRecipe& s) {
         s.global_colours = TestPalette(2);
         s.frames[0].pixels = Ramp(21, 13, 2);
         // Pixel 30 is 1 * 21 + 9, so row 1, column 9. The value 3 still fits the code size 2 used
         // for two colours, so the LZW data are valid and only the table check can refuse it.
         s.frames[0].pixels[30] = 3;
       }),
       "frame 0 has colour index 3 in stored row 1, column 9, outside its 2-entry colour table"},
  };
  for (const CorruptCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> bytes = c.make();
    const std::string message = ErrorOf(bytes);
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    // Both ways of decoding have to fail with the same text, not merely both fail.
    EXPECT_EQ(ErrorDecodingInto(bytes), message);
  }
}

TEST(GifPicture, NeverReadsPastTheEndOfTheBytes) {
  // Every prefix of a valid file is refused, and ASan watches every read of it.
  const EncodedGif good = EncodeGif(FrameLike());
  for (std::size_t size = 0; size < good.bytes.size(); ++size) {
    // Each prefix gets an allocation of its own size, so one byte read too far leaves the buffer.
    // In a view of the whole file that byte would still be valid memory.
    const std::vector<std::uint8_t> prefix(good.bytes.begin(),
                                           good.bytes.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_THROW(GifPicture::Decode(prefix), DecodeError) << size;
  }
  // Shows that the refusals above come from the cut and not from the recipe.
  EXPECT_NO_THROW(GifPicture::Decode(good.bytes));
}

}  // namespace
