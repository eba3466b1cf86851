#include "panel_box.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionGroupBox>
#include <algorithm>

PanelBox::PanelBox(QWidget* parent) : QGroupBox(parent) {}

void PanelBox::paintEvent(QPaintEvent*) {
  if (width() <= 0 || height() <= 0) return;
  // The style draws the group box on a transparent layer first. Its lines are the layer's most
  // opaque pixels; a tint over the inside is far fainter, so whatever is less than half as
  // opaque as the lines is dropped, and the panel's own background shows there unchanged.
  const qreal ratio = devicePixelRatioF();
  QImage layer(size() * ratio, QImage::Format_ARGB32_Premultiplied);
  layer.setDevicePixelRatio(ratio);
  layer.fill(Qt::transparent);
  {
    QPainter painter(&layer);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
  }
  int strongest = 0;
  for (int y = 0; y < layer.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
    for (int x = 0; x < layer.width(); ++x) strongest = std::max(strongest, qAlpha(row[x]));
  }
  for (int y = 0; y < layer.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(layer.scanLine(y));
    for (int x = 0; x < layer.width(); ++x)
      if (2 * qAlpha(row[x]) < strongest) row[x] = 0;
  }
  QPainter(this).drawImage(0, 0, layer);
}
