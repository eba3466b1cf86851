#pragma once
// A JPEG picture held in its compressed form. Holding reads the header only; pixels exist only
// when asked for. The picture never copies the compressed bytes: every copy of a JpegPicture
// refers to the same bytes, which must outlive it (the programs' pictures are static data).
#include <cstdint>
#include <span>

#include "bitmap.h"

class JpegPicture {
 public:
  // Reads the header. Throws DecodeError when the bytes are not a readable JPEG header.
  explicit JpegPicture(std::span<const std::uint8_t> file);

  int width() const { return width_; }
  int height() const { return height_; }
  bool greyscale() const { return greyscale_; }
  bool progressive() const { return progressive_; }
  std::span<const std::uint8_t> data() const { return data_; }

  // Full decode at scale 1/1: RGB output, floating-point inverse DCT, smooth upsampling, block
  // smoothing; a progressive file is read to its end before the first row. Throws DecodeError.
  RgbBitmap DecodeRgb() const;
  // The same decode quantised by libjpeg's two-pass quantiser to `colours` colours with
  // Floyd-Steinberg dithering, for displays of 8 bits per pixel or fewer. Throws DecodeError.
  IndexedBitmap DecodeIndexed(int colours = 236) const;

 private:
  std::span<const std::uint8_t> data_;
  int width_ = 0, height_ = 0;
  bool greyscale_ = false;
  bool progressive_ = false;
};
