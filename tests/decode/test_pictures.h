#pragma once
// Small GIF and JPEG files written with giflib's and libjpeg's own encoders, for the decoder tests
// and the fuzzers' seeds, and a direct libjpeg decode to hold our decoder against.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bitmap.h"

struct GifFrameSpec {
  int left = 0, top = 0, width = 0, height = 0;
  bool interlaced = false;
  std::vector<Rgb> local_colours;    // none when empty; a power of two from 2 to 256 entries
  std::vector<std::uint8_t> pixels;  // row by row, top to bottom
  // The order the rows are written in; top to bottom when empty. An interlaced frame gives its
  // pass order here.
  std::vector<int> stored_rows;
  // The graphic control extension's block written before the image; none when empty.
  std::vector<std::uint8_t> control;
};

struct GifRecipe {
  bool gif89 = true;
  int screen_width = 0, screen_height = 0;
  int colour_resolution = 8;
  bool sorted = false;
  int background_index = 0;
  int aspect_byte = 0;
  std::vector<Rgb> global_colours;     // none when empty; a power of two from 2 to 256 entries
  bool application_extension = false;  // a looping block before the first frame
  std::vector<GifFrameSpec> frames;
  std::string comment;  // written after the frames; none when empty
};

struct EncodedGif {
  std::vector<std::uint8_t> bytes;
  std::vector<std::size_t> code_size_offsets;  // where each frame's LZW minimum code size lies
};

EncodedGif EncodeGif(const GifRecipe& recipe);

// A graphic control block: packed byte, delay in hundredths, transparent index.
std::vector<std::uint8_t> ControlBlock(int disposal, bool user_input, bool transparent_flag,
                                       int delay_hundredths, int transparent_index);

// `count` distinct colours, entry i = (i * 7, 255 - i, i * 3) modulo 256.
std::vector<Rgb> TestPalette(int count);

struct JpegRecipe {
  int width = 0, height = 0;
  bool greyscale = false;
  bool progressive = false;
  int quality = 75;
  std::vector<std::uint8_t> pixels;  // RGB, or one grey byte a pixel
};

std::vector<std::uint8_t> EncodeJpeg(const JpegRecipe& recipe);

// Smooth RGB gradients with many distinct colours, `width * height * 3` bytes.
std::vector<std::uint8_t> TestRgbPattern(int width, int height);

// Decodes with libjpeg directly, with the settings our decoder promises.
RgbBitmap ReferenceDecodeRgb(std::span<const std::uint8_t> file);
IndexedBitmap ReferenceDecodeIndexed(std::span<const std::uint8_t> file, int colours);

// Byte offset of the first marker `code` (0xFF code) at or after `from`; throws when absent.
std::size_t FindMarker(std::span<const std::uint8_t> file, std::uint8_t code, std::size_t from = 2);
