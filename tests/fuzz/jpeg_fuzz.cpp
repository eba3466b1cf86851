// libFuzzer target for the JPEG decoder: holding and both decodes give pictures of the header's
// size or a DecodeError; an indexed picture has at most 236 colours and every pixel names one.
#include <cstddef>
#include <cstdint>

#include "decode_error.h"
#include "jpeg_picture.h"

namespace {
// Larger pictures are only held: decoding them would make single runs slow, not find more.
constexpr std::uint64_t kMaxDecodedPixels = 1u << 20;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const JpegPicture picture({data, size});
    const std::uint64_t pixels = static_cast<std::uint64_t>(picture.width()) * picture.height();
    if (pixels > kMaxDecodedPixels) return 0;
    const RgbBitmap rgb = picture.DecodeRgb();
    if (rgb.width != picture.width() || rgb.height != picture.height() ||
        rgb.pixels.size() != pixels * 3) {
      __builtin_trap();
    }
    const IndexedBitmap indexed = picture.DecodeIndexed();
    if (indexed.palette.size() > 236 || indexed.pixels.size() != pixels) __builtin_trap();
    for (std::uint8_t index : indexed.pixels) {
      if (index >= indexed.palette.size()) __builtin_trap();
    }
  } catch (const DecodeError&) {
  }
  return 0;
}
