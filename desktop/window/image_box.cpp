#include "image_box.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace {

// The toolkit's raster engine hands a blend of about a hundred rows or more to a pool of worker
// threads. A picture that is not in the backing store's format (the 8-bit frame) is blended that
// way, and its first paint would start several threads, each with its own stack and malloc arena.
// Drawn in bands of fewer rows, every blend runs on this thread. Each pixel is still blended once.
constexpr int kBandRows = 64;

}  // namespace

ImageBox::ImageBox(QWidget* parent) : QWidget(parent) {}

void ImageBox::SetPicture(QImage picture) {
  picture_ = std::move(picture);
  if (auto_size_ && !picture_.isNull()) resize(picture_.size());
  update();
}

void ImageBox::paintEvent(QPaintEvent* event) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  for (const QRect& dirty : event->region()) {
    const QRect area = dirty & picture_.rect();
    for (int top = area.top(); top <= area.bottom(); top += kBandRows) {
      const QRect band(area.left(), top, area.width(), std::min(kBandRows, area.bottom() + 1 - top));
      painter.drawImage(band.topLeft(), picture_, band);
    }
  }
}
