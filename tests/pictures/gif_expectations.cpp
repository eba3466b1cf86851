/*
 * Checks a GIF in two independent ways. ExpectGifLayout compares the raw bytes found by WalkGif
 * with numbers the caller supplies. ExpectGifsicleAgrees takes no numbers: it decodes the file
 * with GifPicture, builds the lines gifsicle should print for that reading and looks for them in
 * its output. A failed EXPECT lets the remaining comparisons run, while a failed ASSERT leaves
 * only the function it stands in, so the calling test goes on.
 */
#include "gif_expectations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "gif_blocks.h"
#include "picture_files.h"

void ExpectGifLayout(std::span<const std::uint8_t> file, const GifFileExpectation& expected) {
  const GifLayout layout = WalkGif(file);
  EXPECT_EQ(layout.signature, "GIF89a");
  ASSERT_EQ(layout.screen.size(), 7u);
  // GIF stores 16-bit numbers low byte first: 0x1F, 0x04 reads as 31 + 4 * 256 = 1055.
  EXPECT_EQ(layout.screen[0] | (layout.screen[1] << 8), expected.width);
  EXPECT_EQ(layout.screen[2] | (layout.screen[3] << 8), expected.height);
  const int packed = layout.screen[4];
  EXPECT_TRUE(packed & 0x80) << "global colour table present";
  // Bits 4 to 6 hold the resolution less one, so a stored 7 means 8 bits.
  EXPECT_EQ(((packed >> 4) & 7) + 1, expected.colour_resolution_bits);
  EXPECT_FALSE(packed & 0x08) << "not sorted";
  EXPECT_EQ(layout.global_table_entries, expected.table_entries);
  EXPECT_EQ(layout.screen[5], expected.background_index);
  EXPECT_EQ(layout.screen[6], 0) << "aspect byte";

  using Kind = GifBlock::Kind;
  // Has to be an ASSERT, since the lines below index blocks 0 to 3; a shorter vector would be read
  // out of bounds.
  ASSERT_EQ(layout.blocks.size(), 4u) << "control block, image, comment, trailer";
  ASSERT_EQ(layout.blocks[0].kind, Kind::kControl);
  ASSERT_EQ(layout.blocks[1].kind, Kind::kImage);
  ASSERT_EQ(layout.blocks[2].kind, Kind::kComment);
  ASSERT_EQ(layout.blocks[3].kind, Kind::kTrailer);
  EXPECT_EQ(layout.bytes_after_trailer, 0u);

  const auto& control = layout.blocks[0].fixed;
  ASSERT_EQ(control.size(), 4u);
  EXPECT_EQ((control[0] >> 2) & 7, 1) << "disposal: leave in place";
  EXPECT_EQ(control[0] & 2, 0) << "no user input";
  EXPECT_EQ(control[0] & 1, expected.transparent ? 1 : 0) << "transparent-colour flag";
  EXPECT_EQ(control[0] & 0xE0, 0) << "reserved bits";
  // Ten hundredths are 100 ms, again low byte first.
  EXPECT_EQ(control[1] | (control[2] << 8), 10) << "delay in hundredths";
  EXPECT_EQ(control[3], expected.transparent_index);

  const auto& image = layout.blocks[1].fixed;
  ASSERT_EQ(image.size(), 9u);
  // Four position bytes, then width and height low byte first, then the flag byte. Comparing all
  // nine at once also covers the flags for a local table and interlacing.
  const std::vector<std::uint8_t> descriptor = {0,
                                                0,
                                                0,
                                                0,
                                                static_cast<std::uint8_t>(expected.width & 255),
                                                static_cast<std::uint8_t>(expected.width >> 8),
                                                static_cast<std::uint8_t>(expected.height & 255),
                                                static_cast<std::uint8_t>(expected.height >> 8),
                                                0};
  EXPECT_EQ(image, descriptor) << "at 0, 0, full size, no local table, not interlaced";
  EXPECT_EQ(layout.blocks[1].lzw_minimum_code_size, expected.lzw_minimum_code_size);
  EXPECT_EQ(layout.blocks[2].text.size(), 123u);
}

namespace {

// Strips leading spaces only, as gifsicle indents its detail lines; trailing text stays and a line
// of nothing but spaces becomes empty.
std::string Trimmed(const std::string& line) {
  const auto first = line.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : line.substr(first);
}

}  // namespace

void ExpectGifsicleAgrees(const std::string& path) {
  const std::vector<std::uint8_t> file = ReadFile(path);
  ASSERT_FALSE(file.empty()) << path;
  const GifPicture decoded = GifPicture::Decode(file);
  int code = 0;
  const std::string info = RunCommand(GIFSICLE_PROGRAM " --info '" + path + "'", &code);
  ASSERT_EQ(code, 0) << info;
  std::vector<std::string> lines;
  std::istringstream in(info);
  for (std::string line; std::getline(in, line);) lines.push_back(Trimmed(line));
  ASSERT_GE(lines.size(), 2u) << info;
  const GifFrame& frame = decoded.frame();

  // Matches a whole line, not a part of one, so an unexpected extra word on gifsicle's line counts
  // as a disagreement.
  const auto has = [&lines](const std::string& wanted) {
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
  };
  EXPECT_NE(lines[0].find(decoded.frames.size() == 1 ? " 1 image" : " images"), std::string::npos)
      << info;
  EXPECT_TRUE(has("logical screen " + std::to_string(decoded.screen_width) + "x" +
                  std::to_string(decoded.screen_height)))
      << info;
  EXPECT_TRUE(has("global color table [" + std::to_string(decoded.global_colours.size()) + "]"))
      << info;
  EXPECT_TRUE(has("background " + std::to_string(decoded.background_index))) << info;
  EXPECT_TRUE(has("end comment " + decoded.comment)) << info;
  std::string image_line =
      "+ image #0 " + std::to_string(frame.width) + "x" + std::to_string(frame.height);
  // The order of the suffixes matters because the line is compared whole: size, interlacing,
  // transparency.
  if (frame.interlaced) image_line += " interlaced";
  if (frame.transparent_index)
    image_line += " transparent " + std::to_string(*frame.transparent_index);
  EXPECT_TRUE(has(image_line)) << "wanted \"" << image_line << "\" in\n" << info;
  static const char* const kDisposals[] = {"none", "asis", "background", "previous"};
  char timing[64];
  // gifsicle prints seconds with two decimals: 100 ms gives 100 / 1000 = 0 and 100 % 1000 / 10 =
  // 10, so "delay 0.10s". The clamp keeps the disposal method inside the four names.
  std::snprintf(timing, sizeof timing, "disposal %s delay %d.%02ds",
                kDisposals[std::clamp(frame.disposal_method, 0, 3)], frame.delay_ms / 1000,
                frame.delay_ms % 1000 / 10);
  EXPECT_TRUE(has(timing)) << "wanted \"" << timing << "\" in\n" << info;
  EXPECT_EQ(info.find("loop"), std::string::npos) << "no looping block";
  EXPECT_EQ(decoded.has_application_extension, false);
}
