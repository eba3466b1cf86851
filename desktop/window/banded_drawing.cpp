#include "banded_drawing.h"

#include <algorithm>

namespace {

constexpr int kBandRows = 64;

// One band of an 8-bit picture in 32-bit words, converted through its colour table: a plain
// look-up a pixel, where the raster engine's own drawing of an 8-bit picture fetches, converts and
// premultiplies each pixel's colour anew (about ten times the instructions).
QImage IndexedBand(const QImage& picture, const QRect& band) {
  QImage view(picture.constScanLine(band.top()) + band.left(), band.width(), band.height(),
              picture.bytesPerLine(), QImage::Format_Indexed8);
  view.setColorTable(picture.colorTable());
  return view.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                        : QImage::Format_RGB32);
}

}  // namespace

void DrawInBands(QPainter& painter, const QImage& picture, const QRegion& region) {
  const bool indexed = picture.format() == QImage::Format_Indexed8;
  for (const QRect& dirty : region) {
    const QRect area = dirty & picture.rect();
    for (int top = area.top(); top <= area.bottom(); top += kBandRows) {
      const QRect band(area.left(), top, area.width(),
                       std::min(kBandRows, area.bottom() + 1 - top));
      if (indexed) {
        painter.drawImage(band.topLeft(), IndexedBand(picture, band));
      } else {
        painter.drawImage(band.topLeft(), picture, band);
      }
    }
  }
}
