// Slide 3, "Пример": a winter forest seen through a lens held before a window.
#include <QPainter>

#include "slide_style.h"
#include "slides.h"

using namespace slide_style;

QImage DrawSlideExample() {
  QImage image = BlankSlide();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(image.rect(), QColor(0x8A, 0x9C, 0xB0));
  painter.setPen(Qt::white);
  painter.setFont(Face(22, true));
  painter.drawText(40, 200, "Перевернутое");
  painter.drawText(40, 228, "изображение");
  painter.drawText(40, 256, "человека");
  return image;
}
