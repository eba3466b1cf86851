// Writes the fuzzers' own seed files: small GIFs and JPEGs from the decoder tests' encoders.
// Usage: write_seeds <gif dir> <jpeg dir>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "test_pictures.h"

namespace {

// A stream that failed to open stays failed through the write, so a directory that does not exist
// ends in the exception below. Nothing here creates directories.
void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

// Rows top to bottom, in runs of three equal indices, each row starting two further on. With 4
// colours and a width of 9, row 1 is 2 2 2 3 3 3 0 0 0. The modulo keeps every index below
// `colours`, which must be 1 to 256: zero would divide by zero, and a larger count would wrap in
// the cast.
std::vector<std::uint8_t> Pixels(int width, int height, int colours) {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      pixels.push_back(static_cast<std::uint8_t>((x / 3 + y * 2) % colours));
  }
  return pixels;
}

// The frame covers the whole screen and uses the global palette. It is copied into the recipe, so
// callers vary it afterwards through frames[0].
GifRecipe OneFrame(int width, int height, int colours) {
  GifRecipe recipe;
  recipe.screen_width = width;
  recipe.screen_height = height;
  recipe.global_colours = TestPalette(colours);
  GifFrameSpec frame;
  frame.width = width;
  frame.height = height;
  frame.pixels = Pixels(width, height, colours);
  frame.control = ControlBlock(1, false, true, 10, colours - 1);
  recipe.frames.push_back(frame);
  return recipe;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <gif dir> <jpeg dir>\n", argv[0]);
    return 2;
  }
  const std::string gif = argv[1], jpeg = argv[2];

  GifRecipe plain = OneFrame(24, 10, 64);
  plain.colour_resolution = 6;
  plain.comment = "A seed of our own.";
  Write(gif + "/plain.gif", EncodeGif(plain).bytes);

  GifRecipe interlaced = OneFrame(9, 17, 4);
  interlaced.frames[0].interlaced = true;
  // GIF interlace order for 17 rows: every 8th from 0, every 8th from 4, every 4th from 2, then
  // every 2nd from 1. The list names each row once, so it has to change with the height.
  interlaced.frames[0].stored_rows = {0, 8, 16, 4, 12, 2, 6, 10, 14, 1, 3, 5, 7, 9, 11, 13, 15};
  Write(gif + "/interlaced.gif", EncodeGif(interlaced).bytes);

  GifRecipe frames = OneFrame(12, 12, 2);
  frames.gif89 = true;
  frames.application_extension = true;
  GifFrameSpec second;
  // Columns 2 to 6 and rows 3 to 6, which lies inside the 12 x 12 screen.
  second.left = 2;
  second.top = 3;
  second.width = 5;
  second.height = 4;
  second.local_colours = TestPalette(256);
  // At 5 x 4 the highest index is 4 / 3 + 3 * 2 = 7, so most of the 256 local colours stay unused.
  second.pixels = Pixels(5, 4, 256);
  second.control = ControlBlock(2, true, false, 50, 0);
  frames.frames.push_back(second);
  Write(gif + "/frames.gif", EncodeGif(frames).bytes);

  GifRecipe old_style = OneFrame(7, 3, 8);
  old_style.gif89 = false;
  // Graphic control blocks came with GIF89a, so the one OneFrame put in has to go.
  old_style.frames[0].control.clear();
  old_style.sorted = true;
  old_style.aspect_byte = 49;
  Write(gif + "/old_style.gif", EncodeGif(old_style).bytes);

  struct JpegSeed {
    const char* name;
    int width, height;
    bool progressive, greyscale;
    int quality;
  };
  // The four pairings of progressive and greyscale. 33 x 20 and 17 x 9 are not multiples of JPEG's
  // 8-pixel blocks, so they end in partly filled ones.
  const JpegSeed seeds[] = {
      {"baseline", 33, 20, false, false, 75},
      {"progressive", 40, 24, true, false, 65},
      {"greyscale", 17, 9, false, true, 90},
      {"progressive_greyscale", 16, 16, true, true, 50},
  };
  for (const JpegSeed& seed : seeds) {
    JpegRecipe recipe;
    recipe.width = seed.width;
    recipe.height = seed.height;
    recipe.progressive = seed.progressive;
    recipe.greyscale = seed.greyscale;
    recipe.quality = seed.quality;
    recipe.pixels = TestRgbPattern(seed.width, seed.height);
    // Greyscale takes one byte per pixel, so only the first width * height bytes are kept: 17 * 9
    // = 153.
    if (seed.greyscale) recipe.pixels.resize(static_cast<std::size_t>(seed.width) * seed.height);
    Write(jpeg + "/" + seed.name + ".jpg", EncodeJpeg(recipe));
  }
  return 0;
}
