#include "slide_style.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <stdexcept>

#include "slides.h"

namespace slide_style {

QFont Face(int pixel_size, bool bold) {
  static const QString family = [] {
    const int id = QFontDatabase::addApplicationFont(
        "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf");
    QFontDatabase::addApplicationFont(
        "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf");
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
      throw std::runtime_error("Liberation Sans is missing (Debian package fonts-liberation2)");
    return families.first();
  }();
  QFont font(family);
  font.setPixelSize(pixel_size);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

int DrawLines(QPainter& painter, const std::vector<Line>& lines, int left, int baseline,
              const QFont& font, int spacing) {
  painter.save();
  painter.setFont(font);
  const QFontMetrics metrics(font);
  for (const Line& line : lines) {
    int x = left;
    for (const Run& run : line) {
      painter.setPen(run.key ? kKeyWord : kText);
      painter.drawText(x, baseline, run.text);
      x += metrics.horizontalAdvance(run.text);
    }
    baseline += spacing;
  }
  painter.restore();
  return baseline;
}

QImage BlankSlide() {
  QImage image(kSlideWidth, kSlideHeight, QImage::Format_RGB32);
  image.fill(kBackground);
  return image;
}

}  // namespace slide_style
