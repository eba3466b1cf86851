/*
 * Turns a palette picture into the bytes of a single-frame GIF. EncodeGif tests its input before
 * giflib starts, then makes the giflib calls in the order the blocks stand in the file: screen
 * with global colour table, graphic control, image, optional comment, trailer. Output reaches the
 * returned vector through WriteToVector, and a step that fails ends in a std::runtime_error.
 */
#include "gif_encoder.h"

#include <gif_lib.h>

#include <bit>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

// giflib's output callback: UserData is the vector given to EGifOpen, and any count other than
// `length` would be taken as a failed write.
int WriteToVector(GifFileType* gif, const GifByteType* bytes, int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  out->insert(out->end(), bytes, bytes + length);
  return length;
}

// Reads the error from the handle, so the handle must still be open.
void Check(int result, GifFileType* gif, const char* step) {
  if (result != GIF_OK)
    throw std::runtime_error(std::string("GIF encoding failed at ") + step + ": " +
                             GifErrorString(gif->Error));
}

// Closes the handle when an exception leaves EncodeGif; the close error is dropped, as the
// exception already reports the failure.
struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    EGifCloseFile(gif, &error);
  }
};

struct MapFreer {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

}  // namespace

std::vector<std::uint8_t> EncodeGif(const IndexedImage& image, const GifFileLayout& layout) {
  const auto entries = image.palette.size();
  if (entries < 2 || entries > 256 || !std::has_single_bit(entries))
    throw std::runtime_error("a GIF colour table has 2, 4, ... or 256 entries");
  // The row copies below rely on this size.
  if (image.pixels.size() != static_cast<std::size_t>(image.width) * image.height)
    throw std::runtime_error("the pixels do not fill the picture");
  if (layout.comment.size() > 255) throw std::runtime_error("the comment must fit one sub-block");
  for (std::uint8_t index : image.pixels)
    if (index >= entries) throw std::runtime_error("a pixel lies outside the colour table");

  // Declared before the handle and so destroyed after it: closing during an exception may still
  // append here.
  std::vector<std::uint8_t> out;
  int error = 0;
  GifFileType* raw = EGifOpen(&out, WriteToVector, &error);
  if (raw == nullptr)
    throw std::runtime_error(std::string("GIF encoder could not start: ") + GifErrorString(error));
  std::unique_ptr<GifFileType, GifCloser> gif(raw);

  std::vector<GifColorType> colours(entries);
  for (std::size_t i = 0; i < entries; ++i)
    colours[i] = {static_cast<GifByteType>(qRed(image.palette[i])),
                  static_cast<GifByteType>(qGreen(image.palette[i])),
                  static_cast<GifByteType>(qBlue(image.palette[i]))};
  std::unique_ptr<ColorMapObject, MapFreer> map(
      GifMakeMapObject(static_cast<int>(entries), colours.data()));
  if (!map) throw std::runtime_error("out of memory for the GIF colour table");
  map->SortFlag = false;

  // Selects GIF89a, which the extension blocks need; it must precede the screen descriptor, which
  // writes the signature.
  EGifSetGifVersion(gif.get(), true);
  gif->AspectByte = 0;
  Check(EGifPutScreenDesc(gif.get(), image.width, image.height, layout.colour_resolution_bits,
                          layout.background_index, map.get()),
        gif.get(), "the logical screen");

  // Disposal sits in bits 2 to 4, transparency in bit 0, and the delay is low byte first: disposal
  // 1 with transparency gives 5, a delay of 300 gives 0x2C, 0x01.
  const GifByteType control[4] = {
      static_cast<GifByteType>(((layout.disposal_method & 7) << 2) | (layout.transparent ? 1 : 0)),
      static_cast<GifByteType>(layout.delay_hundredths & 0xFF),
      static_cast<GifByteType>((layout.delay_hundredths >> 8) & 0xFF),
      static_cast<GifByteType>(layout.transparent_index)};
  Check(EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, 4, control), gif.get(),
        "the graphic control extension");

  // No local table: the LZW minimum code size is taken from the global table's bits per pixel.
  Check(EGifPutImageDesc(gif.get(), 0, 0, image.width, image.height, false, nullptr), gif.get(),
        "the image descriptor");
  // EGifPutLine takes a mutable row, so each line is copied out of the const image.
  std::vector<GifPixelType> row(image.width);
  for (int y = 0; y < image.height; ++y) {
    std::memcpy(row.data(), &image.pixels[static_cast<std::size_t>(y) * image.width], image.width);
    Check(EGifPutLine(gif.get(), row.data(), image.width), gif.get(), "the image data");
  }

  if (!layout.comment.empty())
    Check(EGifPutExtension(gif.get(), COMMENT_EXT_FUNC_CODE,
                           static_cast<int>(layout.comment.size()), layout.comment.data()),
          gif.get(), "the comment");

  // Closing writes the trailer.
  GifFileType* closing = gif.release();
  // The close frees the handle, so the smart pointer gave it up first to avoid a second close, and
  // the error comes back in the local variable.
  if (EGifCloseFile(closing, &error) != GIF_OK)
    throw std::runtime_error(std::string("GIF encoding failed at the trailer: ") +
                             GifErrorString(error));
  return out;
}
