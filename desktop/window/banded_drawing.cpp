#include "banded_drawing.h"

#include <algorithm>

namespace {

constexpr int kBandRows = 64;

}  // namespace

void DrawInBands(QPainter& painter, const QImage& picture, const QRegion& region) {
  for (const QRect& dirty : region) {
    const QRect area = dirty & picture.rect();
    for (int top = area.top(); top <= area.bottom(); top += kBandRows) {
      const QRect band(area.left(), top, area.width(), std::min(kBandRows, area.bottom() + 1 - top));
      painter.drawImage(band.topLeft(), picture, band);
    }
  }
}
