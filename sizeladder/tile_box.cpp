#include "tile_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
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

void TileBox::keyPressEvent(QKeyEvent* event) {
  if (on_key && on_key(event->key()))
    event->accept();
  else
    ImageBox::keyPressEvent(event);
}

void TileBox::focusInEvent(QFocusEvent* event) {
  update();
  ImageBox::focusInEvent(event);
}

void TileBox::focusOutEvent(QFocusEvent* event) {
  update();
  if (on_focus_out) on_focus_out();
  ImageBox::focusOutEvent(event);
}

void TileBox::paintEvent(QPaintEvent* event) {
  ImageBox::paintEvent(event);
  if (!hasFocus()) return;
  // The focus frame: two pixels of the highlight colour just inside the tile's edge.
  QPainter painter(this);
  painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}
