#pragma once
// libjpeg on its own, for comparison: one full decode of a JPEG file in memory with the settings
// the slides are drawn with (scale 1/1, RGB, floating-point inverse DCT, smooth upsampling, block
// smoothing), into a freshly allocated 24-bit buffer.
#include <cstdint>
#include <span>
#include <vector>

// Returns the RGB rows, top to bottom; an empty vector when libjpeg reports an error.
std::vector<std::uint8_t> BareJpegDecode(std::span<const std::uint8_t> file);
