#pragma once
// Painted-style portrait busts of the two astronomers of the "Галилей" and "Кеплер" slides: vector
// shapes with soft gradients, a few brush dabs and a light blur, set as a framed picture.
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>

namespace portrait {

enum class Sitter {
  kGalileo,  // bald crown, full greying beard, flat white collar over a dark gown
  kKepler,   // dark hair, moustache and pointed beard, pleated ruff
};

// The bust alone, `size` pixels, opaque. The same sitter and size always give the same pixels.
QImage PaintBust(Sitter sitter, QSize size);

// The bust framed like every illustration of the slides (rounded corners, soft shadow).
void DrawPortrait(QPainter& painter, Sitter sitter, const QRectF& frame);

}  // namespace portrait
