/*
 * Tests the JPEG decoder on small pictures encoded from a known pattern, in baseline and
 * progressive form, in colour and in grey. Decoded pixels are compared with a reference decode by
 * libjpeg and, within a tolerance, with the pattern itself. Constructing a JpegPicture reads just
 * the header, and a decode call does the rest, so the error tests distinguish files refused at
 * construction from those refused while decoding. Damaged files are made by finding a marker and
 * changing bytes at fixed distances from it.
 */
#include "jpeg_picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <tuple>

#include "decode_error.h"
#include "test_pictures.h"

namespace {

// One way of encoding the test picture; `name` labels failures.
struct Kind {
  const char* name;
  bool progressive;
  bool greyscale;
};

// The order matters: tests pick kKinds[0] as baseline, kKinds[1] as progressive and kKinds[2] as
// greyscale by index.
constexpr Kind kKinds[] = {
    {"baseline", false, false},
    {"progressive", true, false},
    {"greyscale", false, true},
    {"progressive greyscale", true, true},
};

// Neither 61 nor 37 is a multiple of 8 (7 * 8 + 5 and 4 * 8 + 5), so the blocks at the right and
// bottom edges are only partly used.
std::vector<std::uint8_t> Encode(const Kind& kind, int width = 61, int height = 37) {
  JpegRecipe recipe;
  recipe.width = width;
  recipe.height = height;
  recipe.progressive = kind.progressive;
  recipe.greyscale = kind.greyscale;
  recipe.pixels = TestRgbPattern(width, height);
  if (kind.greyscale) {
    std::vector<std::uint8_t> grey;
    // The grey sample is the green one of each RGB triple. The comparison with the source further
    // down relies on this choice.
    for (std::size_t i = 0; i < recipe.pixels.size(); i += 3) grey.push_back(recipe.pixels[i + 1]);
    recipe.pixels = grey;
  }
  return EncodeJpeg(recipe);
}

// Takes an action so that holding and decoding can be tested alike. Exceptions other than
// DecodeError pass through and fail the test.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const DecodeError& error) {
    return error.what();
  }
  return "(no error)";
}

TEST(JpegPicture, HoldingReadsTheHeader) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    const std::vector<std::uint8_t> file = Encode(kind);
    const JpegPicture picture(file);
    EXPECT_EQ(picture.width(), 61);
    EXPECT_EQ(picture.height(), 37);
    EXPECT_EQ(picture.progressive(), kind.progressive);
    EXPECT_EQ(picture.greyscale(), kind.greyscale);
  }
}

TEST(JpegPicture, DecodesToRgbExactlyAsLibjpegDoesWithTheSameSettings) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    const std::vector<std::uint8_t> file = Encode(kind);
    const RgbBitmap ours = JpegPicture(file).DecodeRgb();
    const RgbBitmap reference = ReferenceDecodeRgb(file);
    EXPECT_EQ(ours.width, 61);
    EXPECT_EQ(ours.height, 37);
    ASSERT_EQ(ours.pixels.size(), 61u * 37u * 3u);
    EXPECT_EQ(ours.pixels, reference.pixels);

    // And the picture is the one encoded, within the loss of the compression.
    const std::vector<std::uint8_t> source = TestRgbPattern(61, 37);
    const int channels = kind.greyscale ? 1 : 3;
    long long error = 0;
    for (std::size_t i = 0; i < source.size(); i += 3) {
      for (int c = 0; c < channels; ++c) {
        // In a grey picture the first decoded channel is compared with the green sample it was
        // made from; in colour each channel is compared with its own.
        const std::size_t expected = kind.greyscale ? i + 1 : i + c;
        error += std::abs(int(ours.pixels[i + c]) - int(source[expected]));
      }
    }
    // 61 * 37 is 2257 pixels, so in colour there are 6771 samples and their differences must add
    // up to less than 20313.
    EXPECT_LT(error / (61 * 37 * channels), 3);  // mean difference of a sample
  }
}

// Decoding into the caller's rows gives the colours of the RGB decode in each byte order, writes
// nothing outside the rows, and asks for the rows once, with the output size.
TEST(JpegPicture, DecodesIntoTheCallersRowsInEachByteOrder) {
  struct Order {
    const char* name;
    PixelLayout layout;
    int r, g, b, alpha;  // byte offsets in a pixel; alpha -1 for none
  };
  constexpr Order kOrders[] = {{"RGB", PixelLayout::kRgb, 0, 1, 2, -1},
                               {"BGRA", PixelLayout::kBgra, 2, 1, 0, 3},
                               {"ARGB", PixelLayout::kArgb, 1, 2, 3, 0}};
  constexpr std::uint8_t kUntouched = 0xA5;
  for (const Kind& kind : kKinds) {
    const std::vector<std::uint8_t> file = Encode(kind);
    const RgbBitmap rgb = JpegPicture(file).DecodeRgb();
    for (const Order& order : kOrders) {
      SCOPED_TRACE(std::string(kind.name) + ", " + order.name);
      const std::size_t pixel = BytesPerPixel(order.layout);
      // The five spare bytes show whether the decoder steps by the given stride: 4-byte pixels
      // give 61 * 4 + 5 = 249, which is not even a multiple of the pixel size.
      const std::size_t stride = 61 * pixel + 5;  // rows apart by more than their width
      std::vector<std::uint8_t> rows(stride * 37, kUntouched);
      int calls = 0;
      JpegPicture(file).DecodeInto(order.layout, [&](int width, int height) {
        ++calls;
        EXPECT_EQ(width, 61);
        EXPECT_EQ(height, 37);
        return PixelRows{rows.data(), stride};
      });
      EXPECT_EQ(calls, 1);
      for (std::size_t y = 0; y < 37; ++y) {
        const std::uint8_t* row = rows.data() + y * stride;
        for (std::size_t x = 0; x < 61; ++x) {
          const std::uint8_t* ours = row + x * pixel;
          const std::uint8_t* want = rgb.pixels.data() + (y * 61 + x) * 3;
          ASSERT_EQ(ours[order.r], want[0]) << x << "," << y;
          ASSERT_EQ(ours[order.g], want[1]) << x << "," << y;
          ASSERT_EQ(ours[order.b], want[2]) << x << "," << y;
          if (order.alpha >= 0) {
            // JPEG carries no alpha, so the decoder has to fill it in as opaque.
            ASSERT_EQ(ours[order.alpha], 0xFF) << x << "," << y;
          }
        }
        for (std::size_t gap = 61 * pixel; gap < stride; ++gap) ASSERT_EQ(row[gap], kUntouched);
      }
    }
  }
}

// A refused size never asks for rows; an error from the rows' provider reaches the caller as is.
TEST(JpegPicture, DecodeIntoAsksForNoRowsItCannotFill) {
  std::vector<std::uint8_t> huge = Encode(kKinds[0]);
  const std::size_t frame = FindMarker(huge, 0xC0);
  // From the marker's 0xFF byte, the height is at 5 and 6 and the width at 7 and 8, high byte
  // first. Setting the high bytes turns 37 into 65317 and 61 into 65341.
  huge[frame + 5] = huge[frame + 7] = 0xFF;
  int calls = 0;
  const auto count = [&calls](int, int) {
    ++calls;
    return PixelRows{};
  };
  EXPECT_NE(ErrorOf([&] {
              JpegPicture(huge).DecodeInto(PixelLayout::kBgra, count);
            }).find("JPEG: the picture is too large to decode"),
            std::string::npos);
  EXPECT_EQ(calls, 0);

  // The text is compared whole: an added "JPEG: " in front would mean that the provider's error
  // had been caught and wrapped.
  const std::vector<std::uint8_t> file = Encode(kKinds[1]);
  EXPECT_EQ(ErrorOf([&] {
              JpegPicture(file).DecodeInto(
                  PixelLayout::kRgb, [](int, int) -> PixelRows { throw DecodeError("no room"); });
            }),
            "no room");
}

TEST(JpegPicture, QuantisesTo236ColoursAtMostAsLibjpegDoes) {
  const std::vector<std::uint8_t> file = Encode(kKinds[1], 96, 64);
  const RgbBitmap full = JpegPicture(file).DecodeRgb();
  std::set<std::tuple<int, int, int>> distinct;
  for (std::size_t i = 0; i < full.pixels.size(); i += 3) {
    distinct.insert({full.pixels[i], full.pixels[i + 1], full.pixels[i + 2]});
  }
  // With 236 colours or fewer the comparison would say nothing about quantising, so the test stops
  // here.
  ASSERT_GT(distinct.size(), 236u) << "the picture must need quantising";

  const IndexedBitmap ours = JpegPicture(file).DecodeIndexed();
  const IndexedBitmap reference = ReferenceDecodeIndexed(file, 236);
  EXPECT_EQ(ours.width, 96);
  EXPECT_EQ(ours.height, 64);
  EXPECT_LE(ours.palette.size(), 236u);
  // A lower bound as well, so that a palette far smaller than allowed does not pass.
  EXPECT_GT(ours.palette.size(), 200u);
  ASSERT_EQ(ours.pixels.size(), 96u * 64u);
  for (std::uint8_t index : ours.pixels) ASSERT_LT(index, ours.palette.size());
  EXPECT_EQ(ours.pixels, reference.pixels);
  EXPECT_EQ(ours.palette, reference.palette);
}

// The pointers equal file.data(), so the bytes are not copied even when first held. `file` must
// therefore outlive the pictures that are read from it.
TEST(JpegPicture, CopiesShareTheHeldBytes) {
  const std::vector<std::uint8_t> file = Encode(kKinds[0]);
  const JpegPicture held(file);
  const JpegPicture copy = held;  // NOLINT(performance-unnecessary-copy-initialization)
  // Starts with another file, so that the pointer check below shows the assignment replaced the
  // held bytes.
  JpegPicture assigned(Encode(kKinds[2]));
  assigned = copy;
  EXPECT_EQ(held.data().data(), file.data());
  EXPECT_EQ(copy.data().data(), file.data());
  EXPECT_EQ(assigned.data().data(), file.data());
  EXPECT_EQ(copy.data().size(), file.size());
  EXPECT_EQ(assigned.width(), 61);
}

// The file with its entropy-coded data (from the scan header to the end marker) zeroed.
std::vector<std::uint8_t> WithGarbageScan(std::vector<std::uint8_t> file) {
  const std::size_t scan = FindMarker(file, 0xDA);
  // The length is stored high byte first and counts its own two bytes but not the two of the
  // marker. A colour scan header of length 12 thus puts the data at scan + 14.
  const std::size_t header_length = (file[scan + 2] << 8) | file[scan + 3];
  const std::size_t end = FindMarker(file, 0xD9, scan);
  // In a progressive file this also wipes the later scans with their headers. The end marker
  // stays, so the decoder meets corrupt data and not an early end of the file.
  for (std::size_t i = scan + 2 + header_length; i < end; ++i) file[i] = 0;
  return file;
}

TEST(JpegPicture, HoldingDecodesNoPixel) {
  for (const Kind& kind : {kKinds[0], kKinds[1]}) {
    SCOPED_TRACE(kind.name);
    const std::vector<std::uint8_t> file = WithGarbageScan(Encode(kind));
    const JpegPicture picture(file);  // only the header is read, and it is sound
    EXPECT_EQ(picture.width(), 61);
    EXPECT_EQ(picture.height(), 37);
    EXPECT_NE(ErrorOf([&] { picture.DecodeRgb(); }).find("JPEG: Corrupt JPEG data"),
              std::string::npos)
        << ErrorOf([&] { picture.DecodeRgb(); });
    EXPECT_THROW(picture.DecodeIndexed(), DecodeError);
  }
}

struct CorruptCase {
  const char* name;
  std::function<std::vector<std::uint8_t>()> make;
  // When false, constructing the picture must already fail, and no decode is tried.
  bool header_is_sound;  // holding succeeds and decoding fails
  const char* message;
};

TEST(JpegPicture, RejectsBadDataWithAMessageSayingWhatIsWrong) {
  const std::vector<std::uint8_t> baseline = Encode(kKinds[0]);
  const std::vector<std::uint8_t> progressive = Encode(kKinds[1]);
  const auto cut = [](const std::vector<std::uint8_t>& file, std::size_t size) {
    return [=] {
      return std::vector<std::uint8_t>(file.begin(),
                                       file.begin() + static_cast<std::ptrdiff_t>(size));
    };
  };
  // Sets the byte `offset` bytes after the first marker `code`.
  const auto patched = [&baseline](std::uint8_t code, std::size_t offset, std::uint8_t value) {
    // The closure keeps its own copy of the file and the arguments, so it stays usable after
    // `patched` returns, and each call starts from an undamaged file.
    return [=] {
      std::vector<std::uint8_t> file = baseline;
      file[FindMarker(file, code) + offset] = value;
      return file;
    };
  };
  const std::size_t baseline_scan = FindMarker(baseline, 0xDA);

  // Offsets count from the marker's 0xFF byte, with the segment length at 2 and 3. A quantisation
  // table's length is 67, so a length of 2 leaves its other 65 bytes stray, as the message says.
  // In the Huffman segment byte 6 counts the 2-bit codes: 200 are claimed where two bits allow 4.
  const CorruptCase cases[] = {
      {"empty input", [] { return std::vector<std::uint8_t>{}; }, false, "JPEG: Empty input file"},
      {"another format", [] { return std::vector<std::uint8_t>{'G', 'I', 'F', '8', '9', 'a'}; },
       false, "JPEG: Not a JPEG file: starts with 0x47 0x49"},
      {"cut in the header", cut(baseline, 100), false, "JPEG: Premature end of JPEG file"},
      {"cut in the baseline scan", cut(baseline, baseline_scan + 200), true,
       "JPEG: Premature end of JPEG file"},
      {"cut in the progressive scans", cut(progressive, progressive.size() - 100), true,
       "JPEG: Premature end of JPEG file"},
      {"no end marker", cut(baseline, baseline.size() - 2), true,
       "JPEG: Premature end of JPEG file"},
      {"quantisation segment too short", patched(0xDB, 3, 2), false,
       "JPEG: Corrupt JPEG data: 65 extraneous bytes before marker"},
      {"quantisation table number 5", patched(0xDB, 4, 5), false, "JPEG: Bogus DQT index 5"},
      {"marker length 1", patched(0xC4, 3, 1), false, "JPEG: Bogus marker length"},
      {"12-bit samples", patched(0xC0, 4, 12), false, "JPEG: Unsupported JPEG data precision 12"},
      {"zero height",
       [&] {
         auto f = patched(0xC0, 5, 0)();
         // The height 37 sits in the low byte, so both bytes have to be 0 for an empty picture.
         f[FindMarker(f, 0xC0) + 6] = 0;
         return f;
       },
       false, "JPEG: Empty JPEG image"},
      {"Huffman table over-full", patched(0xC4, 6, 200), false,
       "JPEG: Bogus Huffman table definition"},
      {"scan of an unknown component", patched(0xDA, 5, 9), false,
       "JPEG: Invalid component ID 9 in SOS"},
      {"too large to decode",
       [&] {
         auto f = baseline;
         const std::size_t frame = FindMarker(f, 0xC0);
         f[frame + 5] = f[frame + 7] = 0xFF;  // 65 000-odd pixels each way
         return f;
       },
       true, "JPEG: the picture is too large to decode"},
  };
  for (const CorruptCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> file = c.make();
    std::string message;
    if (c.header_is_sound) {
      // Outside ErrorOf, so a DecodeError thrown already while holding fails the test.
      const JpegPicture picture(file);
      message = ErrorOf([&] { picture.DecodeRgb(); });
      EXPECT_EQ(ErrorOf([&] { picture.DecodeIndexed(); }), message);
    } else {
      // The variable needs its name: `JpegPicture(file);` alone would declare a new variable
      // called file.
      message = ErrorOf([&] { JpegPicture picture(file); });
    }
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
}

TEST(JpegPicture, RefusesEveryCutOfAFile) {
  // Each prefix is refused, while holding or while decoding, and ASan watches every read.
  for (const Kind& kind : {kKinds[0], kKinds[1]}) {
    SCOPED_TRACE(kind.name);
    // A small picture keeps the number of prefixes low, as each one is held and decoded in turn.
    // One pixel over 16 and over 8 still leaves partly filled blocks at both edges.
    const std::vector<std::uint8_t> file = Encode(kind, 17, 9);
    for (std::size_t size = 0; size < file.size(); ++size) {
      const std::span<const std::uint8_t> prefix(file.data(), size);
      EXPECT_THROW(JpegPicture(prefix).DecodeRgb(), DecodeError) << size;
    }
    // The whole file must decode, or the loop would prove nothing about the cuts.
    EXPECT_NO_THROW(JpegPicture(file).DecodeRgb());
  }
}

}  // namespace
