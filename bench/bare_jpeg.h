#pragma once
// libjpeg on its own, for comparison: one full decode of a JPEG file in memory with the settings
// the slides are drawn with (scale 1/1, RGB, floating-point inverse DCT, smooth upsampling, block
// smoothing), into a 24-bit buffer allocated once for the whole picture and not cleared first.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

struct BarePixels {
  std::unique_ptr<std::uint8_t[]> rgb;  // the RGB rows, top to bottom
  std::size_t size = 0;                 // bytes
};

// Returns the decoded rows; no pixels when libjpeg reports an error.
BarePixels BareJpegDecode(std::span<const std::uint8_t> file);

// The bytes libjpeg keeps for the whole picture's coefficients while it decodes a progressive
// file, which every decode of it needs beside the output; 0 for a baseline file, and when the
// header cannot be read.
std::size_t CoefficientBufferBytes(std::span<const std::uint8_t> file);
