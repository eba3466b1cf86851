/*
 * Supplies the painting helpers for the slide illustrations: a repeatable number source, pixel
 * work on QImages and vector shapes drawn through a QPainter. Blur and KeepInsideDisc rewrite
 * 32-bit pixels in place, while the Draw functions and Hatch bracket their changes in save and
 * restore, so the caller's pen, brush, clip and transform survive. Shapes are drawn in the
 * painter's current coordinates, which lets a caller tilt a whole diagram by rotating the painter
 * first.
 */
#include "art_kit.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "slide_style.h"

namespace art {

double Random::Uniform() {
  state_ = state_ * 1664525u + 1013904223u;
  // Only the upper 24 bits are used, as the low bits of such a generator repeat quickly. Dividing
  // by 2^24 keeps the largest result, 16777215 / 16777216, below 1.
  return (state_ >> 8) / 16777216.0;
}

namespace {

// One horizontal or vertical box pass over the four 8-bit channels, edges clamped.
void BoxPass(QImage& image, int radius, bool horizontal) {
  const int width = image.width();
  const int height = image.height();
  const int lines = horizontal ? height : width;
  const int length = horizontal ? width : height;
  std::vector<std::uint32_t> source(length);
  const int window = 2 * radius + 1;
  for (int line = 0; line < lines; ++line) {
    auto pixel = [&](int i) -> QRgb& {
      return horizontal ? reinterpret_cast<QRgb*>(image.scanLine(line))[i]
                        : reinterpret_cast<QRgb*>(image.scanLine(i))[line];
    };
    // The line is copied first because pixel() overwrites it while the window still needs the old
    // values.
    for (int i = 0; i < length; ++i) source[i] = pixel(i);
    int sum[4] = {0, 0, 0, 0};
    auto add = [&](int i, int sign) {
      const std::uint32_t value = source[std::clamp(i, 0, length - 1)];
      for (int c = 0; c < 4; ++c) sum[c] += sign * static_cast<int>((value >> (8 * c)) & 0xFF);
    };
    for (int i = -radius; i <= radius; ++i) add(i, 1);
    for (int i = 0; i < length; ++i) {
      std::uint32_t out = 0;
      for (int c = 0; c < 4; ++c)
        out |= static_cast<std::uint32_t>((sum[c] + window / 2) / window) << (8 * c);
      pixel(i) = out;
      // Sliding the window costs one addition and one subtraction a channel whatever the radius.
      // With radius 1, the values 0, 0, 90 give the sums 0, 90, 180 and come out as 0, 30, 60.
      add(i + radius + 1, 1);
      add(i - radius, -1);
    }
  }
}

}  // namespace

void Blur(QImage& image, int radius) {
  if (radius <= 0) return;
  // Channels can be averaged separately only when colour is premultiplied or there is no alpha;
  // otherwise the hidden colour of transparent pixels would bleed into their neighbours.
  if (image.format() != QImage::Format_ARGB32_Premultiplied &&
      image.format() != QImage::Format_RGB32)
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int pass = 0; pass < 3; ++pass) {
    BoxPass(image, radius, true);
    BoxPass(image, radius, false);
  }
}

void DrawStars(QPainter& painter, const QRectF& area, int count, std::uint32_t seed) {
  Random random(seed);
  painter.save();
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < count; ++i) {
    const QPointF at(random.Uniform(area.left(), area.right()),
                     random.Uniform(area.top(), area.bottom()));
    const double brightness = random.Uniform();
    // Squaring favours small stars: radii run from 0.5 to just under 1.6, and a brightness of 0.5
    // gives only 0.775.
    const double radius = 0.5 + 1.1 * brightness * brightness;
    // Truncation yields 0, 1 or 2, never 3, because Uniform stays below its upper bound.
    const int tint = static_cast<int>(random.Uniform(0, 3));
    const QColor colour = tint == 0   ? QColor(0xDD, 0xE6, 0xFF)
                          : tint == 1 ? QColor(0xFF, 0xF4, 0xE0)
                                      : QColor(0xFF, 0xFF, 0xFF);
    if (brightness > 0.85) {
      QRadialGradient glow(at, radius * 4);
      QColor inner = colour;
      inner.setAlpha(90);
      QColor outer = colour;
      outer.setAlpha(0);
      glow.setColorAt(0, inner);
      glow.setColorAt(1, outer);
      painter.setBrush(glow);
      painter.drawEllipse(at, radius * 4, radius * 4);
    }
    QColor core = colour;
    core.setAlphaF(0.45 + 0.55 * brightness);
    painter.setBrush(core);
    painter.drawEllipse(at, radius, radius);
  }
  painter.restore();
}

void DrawFramedPicture(QPainter& painter, const QImage& picture, const QRectF& frame,
                       double corner) {
  painter.save();
  painter.setPen(Qt::NoPen);
  // A soft shadow: a few widening, fading rounded rectangles a little below the picture.
  for (int i = 6; i >= 1; --i) {
    painter.setBrush(QColor(0, 0, 0, 7));
    painter.drawRoundedRect(frame.adjusted(-i * 0.8, -i * 0.5 + 2, i * 0.8, i * 0.9 + 2),
                            corner + i, corner + i);
  }
  QPainterPath clip;
  clip.addRoundedRect(frame, corner, corner);
  // Replaces the painter's clip, unlike the intersecting clip in Hatch, so a clip set by the
  // caller does not limit the picture; restore brings it back.
  painter.setClipPath(clip);
  painter.drawImage(frame, picture);
  painter.restore();
}

void KeepInsideDisc(QImage& layer, const QPointF& centre, double radius) {
  constexpr int kSamples = 16;  // a side; 256 samples a pixel, the levels of an alpha channel
  const double r2 = radius * radius;
  for (int y = 0; y < layer.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(layer.scanLine(y));
    for (int x = 0; x < layer.width(); ++x) {
      // Pixels wholly inside or outside need no samples: a pixel reaches at most 0.71 from its
      // centre.
      const double d = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
      if (d <= radius - 0.75) continue;
      int inside = 0;
      if (d < radius + 0.75) {
        for (int j = 0; j < kSamples; ++j)
          for (int i = 0; i < kSamples; ++i) {
            const double dx = x + (i + 0.5) / kSamples - centre.x();
            const double dy = y + (j + 0.5) / kSamples - centre.y();
            if (dx * dx + dy * dy <= r2) ++inside;
          }
      }
      // Every channel of a premultiplied pixel scales with the coverage, rounded.
      constexpr int kAll = kSamples * kSamples;
      // A pixel outside the rim arrives with a count of 0 and becomes fully transparent. A count
      // of 128 turns a channel of 200 into (25600 + 128) / 256 = 100, and scaling alpha the same
      // way keeps colour from exceeding it.
      const QRgb c = row[x];
      auto scaled = [&](int v) { return (v * inside + kAll / 2) / kAll; };
      row[x] = qRgba(scaled(qRed(c)), scaled(qGreen(c)), scaled(qBlue(c)), scaled(qAlpha(c)));
    }
  }
}

QImage NewPicture(int width, int height, const QColor& fill) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(fill);
  return image;
}

void Hatch(QPainter& painter, const QPainterPath& area, double angle_degrees, double spacing,
           const QPen& pen) {
  painter.save();
  // Set before the painter is moved and turned, since the area is given in the caller's
  // coordinates.
  painter.setClipPath(area, Qt::IntersectClip);
  const QRectF box = area.boundingRect();
  // Half the diagonal reaches the corners of the box at any angle. A 30 × 40 box with spacing 5
  // gives a reach of 30 and 13 lines. The spacing must be above zero, or the loop would not end.
  const double reach = std::hypot(box.width(), box.height()) / 2 + spacing;
  painter.translate(box.center());
  painter.rotate(angle_degrees);
  painter.setPen(pen);
  for (double y = -reach; y <= reach; y += spacing)
    painter.drawLine(QPointF(-reach, y), QPointF(reach, y));
  painter.restore();
}

void DrawDiagramPanel(QPainter& painter, const QRectF& panel) {
  painter.save();
  QLinearGradient fill(panel.topLeft(), panel.bottomLeft());
  fill.setColorAt(0, slide_style::kPanel.lighter(103));
  fill.setColorAt(1, slide_style::kPanel.darker(102));
  painter.setBrush(fill);
  painter.setPen(QPen(slide_style::kRule, 1));
  // The half-pixel inset puts the border on pixel centres when the panel has whole coordinates, so
  // it stays crisp and inside the panel.
  painter.drawRect(panel.adjusted(0.5, 0.5, -0.5, -0.5));
  painter.restore();
}

void DrawTube(QPainter& painter, double length, double radius) {
  painter.save();
  const QRectF body(0, -radius, length, 2 * radius);
  QLinearGradient along(0, 0, length, 0);
  along.setColorAt(0, QColor(0x26, 0x30, 0x3C, 235));
  along.setColorAt(0.55, QColor(0x5E, 0x6E, 0x80, 225));
  along.setColorAt(1, QColor(0xB8, 0xC6, 0xD4, 215));
  painter.setPen(Qt::NoPen);
  painter.setBrush(along);
  painter.drawRect(body);
  // Rounded shading across the cylinder: a highlight band above the axis, shade at the bottom.
  QLinearGradient across(0, -radius, 0, radius);
  across.setColorAt(0, QColor(0, 0, 0, 60));
  across.setColorAt(0.18, QColor(255, 255, 255, 70));
  across.setColorAt(0.35, QColor(255, 255, 255, 20));
  across.setColorAt(0.8, QColor(0, 0, 0, 30));
  across.setColorAt(1, QColor(0, 0, 0, 90));
  painter.setBrush(across);
  painter.drawRect(body);
  // Rims at both ends.
  painter.setBrush(QColor(0x1C, 0x22, 0x2A, 200));
  painter.drawRect(QRectF(0, -radius - 1.5, 5, 2 * radius + 3));
  painter.setBrush(QColor(0x8E, 0x9C, 0xAA, 220));
  painter.drawRect(QRectF(length - 5, -radius - 1.5, 5, 2 * radius + 3));
  painter.restore();
}

void DrawLens(QPainter& painter, double x, double half_height, double thickness) {
  painter.save();
  QPainterPath lens;
  lens.moveTo(x, -half_height);
  // A quadratic curve gets only halfway to its control point, so controls a full thickness away
  // make glass exactly that thick: x = 100 and thickness 10 span 95 to 105, the same range as the
  // gradient.
  lens.quadTo(x + thickness, 0, x, half_height);
  lens.quadTo(x - thickness, 0, x, -half_height);
  QLinearGradient glass(x - thickness / 2, 0, x + thickness / 2, 0);
  glass.setColorAt(0, QColor(0xB8, 0xE2, 0xF4, 230));
  glass.setColorAt(0.5, QColor(0xF0, 0xFA, 0xFF, 240));
  glass.setColorAt(1, QColor(0x98, 0xCC, 0xE6, 230));
  painter.setBrush(glass);
  painter.setPen(QPen(QColor(0x4A, 0x86, 0xA8), 1.2));
  painter.drawPath(lens);
  painter.restore();
}

void DrawRays(QPainter& painter, const std::vector<std::vector<QPointF>>& rays) {
  std::vector<QPolygonF> lines;
  for (const auto& ray : rays) lines.emplace_back(QList<QPointF>(ray.begin(), ray.end()));
  painter.save();
  painter.setBrush(Qt::NoBrush);
  QColor glow = slide_style::kRay;
  glow.setAlpha(70);
  painter.setPen(QPen(glow, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // All glows go down before the first core line, so that the glow of one ray cannot veil the core
  // of another.
  for (const QPolygonF& line : lines) painter.drawPolyline(line);
  painter.setPen(QPen(slide_style::kRay, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  for (const QPolygonF& line : lines) painter.drawPolyline(line);
  painter.restore();
}

void DrawEye(QPainter& painter, const QPointF& centre, double size, double direction_degrees) {
  painter.save();
  painter.translate(centre);
  // Negated because QPainter turns clockwise for positive angles when y points down. This is a
  // rotation and not a mirror, so at 180 degrees the lashes point down.
  painter.rotate(-direction_degrees);
  const double s = size;
  // The almond of the lids, pointed at the back, rounded towards the front where the eye looks.
  QPainterPath almond;
  almond.moveTo(-s, 0);
  almond.cubicTo(-0.5 * s, -0.62 * s, 0.55 * s, -0.62 * s, 0.9 * s, -0.05 * s);
  almond.cubicTo(0.55 * s, 0.5 * s, -0.5 * s, 0.55 * s, -s, 0);
  painter.setPen(Qt::NoPen);
  QRadialGradient white(QPointF(0, 0), s);
  white.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
  white.setColorAt(1, QColor(0xD8, 0xDC, 0xE2));
  painter.setBrush(white);
  painter.drawPath(almond);
  painter.save();
  // The iris reaches 0.36 s below the axis, but the lower lid there is only about 0.31 s below it,
  // so the clip trims the rest. The inner restore lifts the clip before the lids, whose strokes
  // straddle the outline.
  painter.setClipPath(almond);
  const QPointF iris_centre(0.42 * s, 0);
  QRadialGradient iris(iris_centre, 0.36 * s);
  iris.setColorAt(0, QColor(0x6A, 0xA8, 0xD0));
  iris.setColorAt(0.75, QColor(0x2E, 0x6A, 0x98));
  iris.setColorAt(1, QColor(0x1C, 0x40, 0x60));
  painter.setBrush(iris);
  painter.drawEllipse(iris_centre, 0.36 * s, 0.36 * s);
  painter.setBrush(QColor(0x10, 0x14, 0x1A));
  painter.drawEllipse(iris_centre, 0.15 * s, 0.15 * s);
  painter.setBrush(QColor(255, 255, 255, 220));
  painter.drawEllipse(iris_centre + QPointF(0.06 * s, -0.11 * s), 0.06 * s, 0.06 * s);
  painter.restore();
  // Lids: a heavier upper line with a few lashes, a light lower one.
  QPainterPath upper;
  upper.moveTo(-s, 0);
  // The same curve as the first half of the almond; the two must change together, or the lid would
  // leave the edge of the white.
  upper.cubicTo(-0.5 * s, -0.62 * s, 0.55 * s, -0.62 * s, 0.9 * s, -0.05 * s);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(0x3A, 0x3A, 0x40), 0.11 * s, Qt::SolidLine, Qt::RoundCap));
  painter.drawPath(upper);
  painter.setPen(QPen(QColor(0x3A, 0x3A, 0x40), 0.05 * s, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 4; ++i) {
    const double t = 0.45 + 0.13 * i;
    // The lashes start at 45, 58, 71 and 84 percent of the lid's length, each leaning further
    // forward than the last.
    const QPointF root = upper.pointAtPercent(t);
    painter.drawLine(root, root + QPointF(0.12 * s + 0.05 * i * s, -0.22 * s));
  }
  QPainterPath lower;
  lower.moveTo(0.9 * s, -0.05 * s);
  lower.cubicTo(0.55 * s, 0.5 * s, -0.5 * s, 0.55 * s, -s, 0);
  painter.setPen(QPen(QColor(0x8A, 0x80, 0x7A), 0.05 * s, Qt::SolidLine, Qt::RoundCap));
  painter.drawPath(lower);
  painter.restore();
}

}  // namespace art
