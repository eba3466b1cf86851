#include "picture_image.h"

#include <cstring>

QImage IndexedImage(const IndexedBitmap& bitmap, std::optional<Rgb> see_through) {
  QImage image(bitmap.width, bitmap.height, QImage::Format_Indexed8);
  QList<QRgb> colours;
  colours.reserve(static_cast<qsizetype>(bitmap.palette.size()));
  for (const Rgb& entry : bitmap.palette) {
    const bool clear = see_through.has_value() && entry == *see_through;
    colours.push_back(qRgba(entry.r, entry.g, entry.b, clear ? 0 : 255));
  }
  image.setColorTable(colours);
  for (int y = 0; y < bitmap.height; ++y)
    std::memcpy(image.scanLine(y),
                bitmap.pixels.data() + static_cast<std::size_t>(y) * bitmap.width,
                static_cast<std::size_t>(bitmap.width));
  return image;
}

QImage RgbImageView(const RgbBitmap& bitmap) {
  return QImage(bitmap.pixels.data(), bitmap.width, bitmap.height, bitmap.width * 3,
                QImage::Format_RGB888);
}
