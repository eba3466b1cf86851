#include "tile_box.h"

#include <QMouseEvent>
#include <cmath>

namespace {
// Whole pixels inside the tile, rounded down so that a point left of or above the tile stays
// negative.
int Pixel(qreal coordinate) { return static_cast<int>(std::floor(coordinate)); }
}  // namespace

TileBox::TileBox(QWidget* parent) : ImageBox(parent) {
  // The picture covers the whole rectangle with opaque pixels.
  setAttribute(Qt::WA_OpaquePaintEvent);
  SetAutoSize(true);
}

void TileBox::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (on_mouse_down) on_mouse_down(Pixel(event->position().x()), Pixel(event->position().y()));
}

void TileBox::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (on_mouse_move) on_mouse_move(Pixel(event->position().x()), Pixel(event->position().y()));
}

void TileBox::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (on_mouse_up) on_mouse_up();
}
