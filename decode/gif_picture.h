#pragma once
// A GIF picture parsed with giflib from bytes in memory. The first frame is decoded at once.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bitmap.h"

struct GifFrame {
  int left = 0, top = 0, width = 0, height = 0;
  bool interlaced = false;
  int delay_ms = 0;         // the control block's hundredths × 10
  int disposal_method = 0;  // as the control block gives it, 0 when it has none
  bool user_input = false;
  // Set only when the control block's flag is set and its index lies inside the colour table.
  std::optional<int> transparent_index;
  std::optional<Rgb> transparent_colour;
  int lzw_minimum_code_size = 0;
  IndexedBitmap bitmap;  // decoded for the first frame only, with the global colour table
};

// Gives the rows, one byte a pixel, for a first frame of width x height, or throws.
using GifRowsFor = std::function<PixelRows(int width, int height)>;

class GifPicture {
 public:
  // Parses the whole file and decodes the first frame. Throws DecodeError on bad data.
  static GifPicture Decode(std::span<const std::uint8_t> file);
  // The same, the first frame's pixels written, top row first and each at its place however the
  // file interlaces them, into the rows `rows_for` gives once its size is known; that frame's
  // bitmap then holds its size and palette but no pixels. On a throw the rows hold part of it.
  static GifPicture DecodeInto(std::span<const std::uint8_t> file, const GifRowsFor& rows_for);

  std::string version;  // "GIF87a" or "GIF89a"
  int screen_width = 0, screen_height = 0;
  int colour_resolution = 0;  // bits
  bool colour_table_sorted = false;
  int background_index = 0;
  int aspect_byte = 0;
  std::vector<Rgb> global_colours;
  bool has_application_extension = false;
  std::string comment;
  std::vector<GifFrame> frames;
  std::size_t current_frame = 0;

  const GifFrame& frame() const { return frames.at(current_frame); }
};
