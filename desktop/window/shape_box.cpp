#include "shape_box.h"

#include <QPainter>

ShapeBox::ShapeBox(QWidget* parent, QColor pen, QColor brush)
    : QWidget(parent), pen_(pen), brush_(brush) {
  // Every pixel is painted, so nothing beneath needs drawing first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ShapeBox::SetBrushColour(QColor colour) {
  if (colour == brush_) return;
  brush_ = colour;
  update();
}

void ShapeBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), pen_);
  painter.fillRect(rect().adjusted(1, 1, -1, -1), brush_);
}
