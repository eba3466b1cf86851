// libFuzzer target for the GIF decoder: any bytes give a picture or a DecodeError, and a picture
// always holds a first frame whose every pixel names an entry of its palette. Decoded into rows of
// the caller's, the same bytes give the same pixels or the same error, and no row is written
// outside the rows given (ASan watches a buffer of exactly their size).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "decode_error.h"
#include "gif_picture.h"

namespace {

// The rows padded to whole words, as an image's are; empty when the decode failed.
std::vector<std::uint8_t> DecodedIntoRows(const std::uint8_t* data, std::size_t size,
                                          std::size_t& stride, std::string& error) {
  std::vector<std::uint8_t> rows;
  try {
    GifPicture::DecodeInto({data, size}, [&](int width, int height) {
      stride = (static_cast<std::size_t>(width) + 3) / 4 * 4;
      rows.assign(stride * static_cast<std::size_t>(height), 0);
      return PixelRows{rows.data(), stride};
    });
  } catch (const DecodeError& fault) {
    error = fault.what();
    rows.clear();
  }
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::size_t stride = 0;
  std::string into_error;
  const std::vector<std::uint8_t> rows = DecodedIntoRows(data, size, stride, into_error);
  try {
    const GifPicture picture = GifPicture::Decode({data, size});
    const GifFrame& frame = picture.frame();
    const IndexedBitmap& bitmap = frame.bitmap;
    if (bitmap.width != frame.width || bitmap.height != frame.height ||
        bitmap.pixels.size() != static_cast<std::size_t>(bitmap.width) * bitmap.height) {
      __builtin_trap();
    }
    for (std::uint8_t index : bitmap.pixels) {
      if (index >= bitmap.palette.size()) __builtin_trap();
    }
    if (frame.transparent_index &&
        *frame.transparent_index >= static_cast<int>(bitmap.palette.size())) {
      __builtin_trap();
    }
    if (!into_error.empty()) __builtin_trap();
    for (int y = 0; y < bitmap.height; ++y) {
      if (std::memcmp(rows.data() + static_cast<std::size_t>(y) * stride,
                      bitmap.pixels.data() + static_cast<std::size_t>(y) * bitmap.width,
                      static_cast<std::size_t>(bitmap.width)) != 0) {
        __builtin_trap();
      }
    }
  } catch (const DecodeError& fault) {
    if (into_error != fault.what()) __builtin_trap();
  }
  return 0;
}
