#pragma once
// The picture on show in the slide area: a copy of a held slide that shares the holder's
// compressed bytes and decodes them on its first drawing. Freeing it frees its pixels.
#include <QImage>
#include <QSize>

#include "jpeg_picture.h"

// How slides are decoded: full colour, or quantised to 236 colours for a display of 8 bits per
// pixel or fewer.
enum class SlideDecoding { kRgb, kIndexed };

// The decoding that suits the primary screen's colour depth.
SlideDecoding SlideDecodingForScreen();

// Where the held bytes lie: anywhere, or in the program's constant data (its compiled-in slides),
// whose pages are handed back to the system once the slide is decoded: the pixels are drawn from
// then on, and another copy reads the bytes again from the program file's cache.
enum class HeldBytes { kAnywhere, kProgramConstant };

class SlidePicture {
 public:
  SlidePicture(const JpegPicture& held, SlideDecoding decoding,
               HeldBytes bytes = HeldBytes::kAnywhere);
  ~SlidePicture();
  SlidePicture(const SlidePicture&) = delete;
  SlidePicture& operator=(const SlidePicture&) = delete;

  // Known from the header, without decoding.
  QSize size() const { return {jpeg_.width(), jpeg_.height()}; }
  bool decoded() const { return !image_.isNull(); }
  const JpegPicture& jpeg() const { return jpeg_; }
  // The decoded image, decoding the whole file on the first call. Throws DecodeError.
  const QImage& Image();

  // How many slide pictures hold decoded pixels right now, in the whole program.
  static int LiveDecoded();

 private:
  JpegPicture jpeg_;
  SlideDecoding decoding_;
  HeldBytes bytes_;
  QImage image_;
};
