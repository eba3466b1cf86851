/*
 * Builds Qt images either by copying a finished 8-bit bitmap or by handing a decoder the image's
 * own memory to write into. In 8-bit images the pixels stay palette indices, and transparency
 * lives only in the colour table's alpha. The GIF path allocates from a callback, once the decoder
 * reports the size.
 */
#include "picture_image.h"

#include <cstring>
#include <string>

#include "decode_error.h"
#include "gif_picture.h"

namespace {

QList<QRgb> ColourTable(const std::vector<Rgb>& palette, std::optional<Rgb> see_through) {
  QList<QRgb> colours;
  colours.reserve(static_cast<qsizetype>(palette.size()));
  for (const Rgb& entry : palette) {
    const bool clear = see_through.has_value() && entry == *see_through;
    colours.push_back(qRgba(entry.r, entry.g, entry.b, clear ? 0 : 255));
  }
  return colours;
}

}  // namespace

QImage IndexedImage(const IndexedBitmap& bitmap, std::optional<Rgb> see_through) {
  QImage image(bitmap.width, bitmap.height, QImage::Format_Indexed8);
  image.setColorTable(ColourTable(bitmap.palette, see_through));
  // Row by row, because QImage pads each row to four bytes: a width of 5 takes 8 bytes there but 5
  // in the bitmap.
  for (int y = 0; y < bitmap.height; ++y)
    std::memcpy(image.scanLine(y),
                bitmap.pixels.data() + static_cast<std::size_t>(y) * bitmap.width,
                static_cast<std::size_t>(bitmap.width));
  return image;
}

PixelRows NewImageRows(QImage& image, int width, int height, QImage::Format format,
                       const char* decoder) {
  image = QImage(width, height, format);
  if (image.isNull()) {
    throw DecodeError(std::string(decoder) + ": no memory for the decoded picture (" +
                      std::to_string(width) + " x " + std::to_string(height) + ")");
  }
  return PixelRows{image.bits(), static_cast<std::size_t>(image.bytesPerLine())};
}

QImage IndexedGifImage(std::span<const std::uint8_t> file, bool see_through) {
  QImage image;
  const GifPicture gif = GifPicture::DecodeInto(file, [&image](int width, int height) {
    return NewImageRows(image, width, height, QImage::Format_Indexed8, "GIF");
  });
  const GifFrame& frame = gif.frame();
  // The palette comes with the decoded frame, so the colours are set after the indices are
  // written.
  image.setColorTable(
      ColourTable(frame.bitmap.palette, see_through ? frame.transparent_colour : std::nullopt));
  return image;
}
