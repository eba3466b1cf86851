// libFuzzer target for the GIF decoder: any bytes give a picture or a DecodeError, and a picture
// always holds a first frame whose every pixel names an entry of its palette.
#include <cstddef>
#include <cstdint>

#include "decode_error.h"
#include "gif_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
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
    if (frame.transparent_index && *frame.transparent_index >= static_cast<int>(bitmap.palette.size())) {
      __builtin_trap();
    }
  } catch (const DecodeError&) {
  }
  return 0;
}
