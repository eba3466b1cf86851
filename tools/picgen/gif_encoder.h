#pragma once
// Writes a one-frame GIF89a file with giflib, every field of the file set by the caller.
#include <cstdint>
#include <string>
#include <vector>

#include "indexed_image.h"

struct GifFileLayout {
  int colour_resolution_bits = 8;  // the logical screen's colour resolution field, 1 to 8
  int background_index = 0;
  // The graphic control extension written before the image.
  int disposal_method = 0;
  bool transparent = false;
  int transparent_index = 0;  // written even when `transparent` is off
  int delay_hundredths = 0;
  std::string comment;  // written after the image; at most 255 bytes, one sub-block
};

// The colour table must have 2, 4, ..., 256 entries; the LZW minimum code size follows from it.
// Throws std::runtime_error with giflib's message when encoding fails.
std::vector<std::uint8_t> EncodeGif(const IndexedImage& image, const GifFileLayout& layout);
