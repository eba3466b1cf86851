/*
 * Holds one picture and repaints just the exposed part of it in bands.
 */
#include "image_box.h"

#include <QPaintEvent>
#include <QPainter>

#include "banded_drawing.h"

ImageBox::ImageBox(QWidget* parent) : QWidget(parent) {}

void ImageBox::SetPicture(QImage picture) {
  picture_ = std::move(picture);
  // A null picture keeps the last size, and nothing is drawn.
  if (auto_size_ && !picture_.isNull()) resize(picture_.size());
  update();
}

void ImageBox::paintEvent(QPaintEvent* event) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  DrawInBands(painter, picture_, event->region());
}
