#include "subpixel_text.h"

#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

// The lowpass that spreads each third's coverage over its neighbours, weights summing to 1, so
// that the fringes stay faint.
constexpr std::array<double, 5> kFilter = {0.03125, 0.30078125, 0.3359375, 0.30078125, 0.03125};
constexpr double kOvershoot = 0.5;  // round shapes within this of a height are pulled onto it

// Maps a y of the unfitted outline (pixels, negative above the baseline) so that the baseline,
// the x-height and the cap height fall on pixel edges, flattening overshoots as a hinter would.
class HeightFit {
 public:
  HeightFit(const QRawFont& font, const SubpixelTextStyle& style)
      : x_height_(font.xHeight()), cap_height_(font.capHeight()), style_(style) {
    const quint32 glyph = font.glyphIndexesForString(QStringLiteral("д")).value(0);
    descender_ = font.pathForGlyph(glyph).boundingRect().bottom();
    if (descender_ <= kOvershoot) descender_ = font.descent();
  }

  double operator()(double y) const {
    const double up = -y;
    if (up >= -kOvershoot && up <= 0) return 0;
    if (up < -kOvershoot) return y * style_.descender / descender_;
    if (up <= x_height_) return -up * style_.x_height / x_height_;
    if (up <= x_height_ + kOvershoot) return -style_.x_height;
    if (up <= cap_height_) {
      const double t = (up - x_height_) / (cap_height_ - x_height_);
      return -(style_.x_height + t * (style_.cap_height - style_.x_height));
    }
    if (up <= cap_height_ + kOvershoot) return -style_.cap_height;
    return -(up - cap_height_ + style_.cap_height);
  }

 private:
  double x_height_, cap_height_, descender_ = 0;
  const SubpixelTextStyle& style_;
};

int Channel(int background, int ink, double coverage) {
  return static_cast<int>(std::lround(background + (ink - background) * coverage));
}

}  // namespace

void DrawSubpixelText(QImage& image, const QString& text, const SubpixelTextStyle& style, QRgb ink,
                      int baseline_row, int pen_x_thirds) {
  const QRawFont font(style.font_file, style.pixel_size, QFont::PreferNoHinting);
  if (!font.isValid())
    throw std::runtime_error("cannot read the font file " + style.font_file.toStdString());
  const HeightFit fit(font, style);

  // The outline of the line at three times the width, advances rounded to whole pixels.
  QPainterPath line;
  const QList<quint32> glyphs = font.glyphIndexesForString(text);
  const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
  double pen = pen_x_thirds / 3.0;
  for (qsizetype i = 0; i < glyphs.size(); ++i) {
    QPainterPath glyph = font.pathForGlyph(glyphs[i]);
    for (int e = 0; e < glyph.elementCount(); ++e) {
      const QPainterPath::Element point = glyph.elementAt(e);
      glyph.setElementPositionAt(e, (pen + point.x) * 3, baseline_row + fit(point.y));
    }
    line.addPath(glyph);
    pen += std::round(advances[i].x());
    if (text.at(i) == QLatin1Char(' ')) pen += style.extra_word_spacing;
  }

  QImage coverage(image.width() * 3, image.height(), QImage::Format_Grayscale8);
  coverage.fill(0);
  {
    QPainter painter(&coverage);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(line, Qt::white);
  }

  const int levels = std::max(2, style.coverage_levels) - 1;
  std::vector<double> filtered(static_cast<std::size_t>(coverage.width()));
  for (int y = 0; y < image.height(); ++y) {
    const uchar* row = coverage.constScanLine(y);
    for (int s = 0; s < coverage.width(); ++s) {
      double sum = 0;
      for (int k = 0; k < static_cast<int>(kFilter.size()); ++k) {
        const int at = s + k - 2;
        if (at >= 0 && at < coverage.width()) sum += kFilter[k] * row[at] / 255.0;
      }
      filtered[s] = std::round(std::min(1.0, sum) * levels) / levels;
    }
    for (int x = 0; x < image.width(); ++x) {
      const QRgb under = image.pixel(x, y);
      image.setPixel(x, y,
                     qRgb(Channel(qRed(under), qRed(ink), filtered[3 * x]),
                          Channel(qGreen(under), qGreen(ink), filtered[3 * x + 1]),
                          Channel(qBlue(under), qBlue(ink), filtered[3 * x + 2])));
    }
  }
}
