/*
 * Draws the parts of the optical diagrams: labels, lenses, arrows, light paths, measurements and
 * an eye. Ray points live in optics coordinates and a Frame maps them to the painter's before
 * stroking, so line widths do not depend on its scale. DrawPath, UntilCircle and ScreenDegrees
 * make that crossing, while the other functions take painter coordinates directly. SideEyeBall
 * supplies the circle that DrawSideEye paints, and the same circle can be handed to UntilCircle to
 * end a path on the eyeball.
 */
#include "diagram_kit.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace diagram {

void DrawLabel(QPainter& painter, const Label& label, const QPointF& centre, const QFont& font,
               const QColor& colour, bool halo) {
  QFont index_font = font;
  // The font must have been sized in pixels, since pixelSize() is -1 otherwise. For a 20 px font
  // the index is 14 px and sits 4.4 lower.
  index_font.setPixelSize(std::max(8, static_cast<int>(std::lround(font.pixelSize() * 0.68))));
  const QFontMetricsF main_metrics(font);
  const QFontMetricsF index_metrics(index_font);
  const double main_width = main_metrics.horizontalAdvance(label.main);
  const double width =
      main_width + (label.index.isEmpty() ? 0 : index_metrics.horizontalAdvance(label.index) + 0.5);
  const double left = centre.x() - width / 2;
  const double baseline = centre.y() + main_metrics.xHeight() / 2;
  painter.save();
  if (halo) {
    QPainterPath outline;
    // The halo is the glyph outline stroked 5 wide, so 2.5 shows round each letter. Its offsets
    // must match the drawText calls below, or the text would slip off its halo.
    outline.addText(QPointF(left, baseline), font, label.main);
    if (!label.index.isEmpty())
      outline.addText(QPointF(left + main_width + 0.5, baseline + font.pixelSize() * 0.22),
                      index_font, label.index);
    painter.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::white);
    painter.drawPath(outline);
  }
  painter.setPen(colour);
  painter.setFont(font);
  painter.drawText(QPointF(left, baseline), label.main);
  if (!label.index.isEmpty()) {
    painter.setFont(index_font);
    painter.drawText(QPointF(left + main_width + 0.5, baseline + font.pixelSize() * 0.22),
                     label.index);
  }
  painter.restore();
}

void DrawGlassLens(QPainter& painter, const QPointF& centre, double half_height, bool converging) {
  const double cx = centre.x();
  const double cy = centre.y();
  const double h = half_height;
  QPainterPath outline;
  if (converging) {
    // A cubic whose two controls are both this far out reaches three quarters of the distance. A
    // half-height of 50 gives a bulge of 10 and glass 7.5 either side of the axis; the minimum
    // keeps small lenses from thinning to a line.
    const double bulge = std::max(5.0, h * 0.2);
    outline.moveTo(cx, cy - h);
    outline.cubicTo(cx + bulge, cy - h * 0.62, cx + bulge, cy + h * 0.62, cx, cy + h);
    outline.cubicTo(cx - bulge, cy + h * 0.62, cx - bulge, cy - h * 0.62, cx, cy - h);
  } else {
    const double edge = std::max(4.5, h * 0.13);
    const double waist = edge * 0.28;
    outline.moveTo(cx - edge, cy - h);
    outline.lineTo(cx + edge, cy - h);
    // These controls lie 0.02 of the edge beyond the axis, yet the curve stays 0.235 of the edge
    // short of it at the middle, so the two sides do not meet. A half-height of 50 gives an edge
    // of 6.5 and a waist about 1.5 either side.
    outline.cubicTo(cx + waist - edge * 0.3, cy - h * 0.45, cx + waist - edge * 0.3, cy + h * 0.45,
                    cx + edge, cy + h);
    outline.lineTo(cx - edge, cy + h);
    outline.cubicTo(cx - waist + edge * 0.3, cy + h * 0.45, cx - waist + edge * 0.3, cy - h * 0.45,
                    cx - edge, cy - h);
  }
  outline.closeSubpath();
  const QRectF box = outline.boundingRect();
  painter.save();
  QLinearGradient glass(box.topLeft(), box.topRight());
  glass.setColorAt(0.0, QColor(0xB9, 0xD8, 0xEE, 235));
  glass.setColorAt(0.45, QColor(0xEE, 0xF7, 0xFD, 235));
  glass.setColorAt(1.0, QColor(0xA6, 0xCB, 0xE6, 235));
  painter.setBrush(glass);
  painter.setPen(QPen(QColor(0x5F, 0x91, 0xB8), 1.3));
  painter.drawPath(outline);
  // A soft glint down the upper left of the glass.
  QRadialGradient glint(QPointF(cx - box.width() * 0.15, cy - h * 0.45), h * 0.5);
  glint.setColorAt(0, QColor(255, 255, 255, 150));
  glint.setColorAt(1, QColor(255, 255, 255, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(glint);
  painter.setClipPath(outline);
  painter.drawRect(box);
  painter.restore();
}

void DrawArrow(QPainter& painter, const QPointF& tail, const QPointF& tip, const QColor& colour,
               double width, double head_length) {
  const QPointF along = tip - tail;
  const double length = std::hypot(along.x(), along.y());
  // Without a length there is no direction, and the division below would be by zero.
  if (length <= 0) return;
  const QPointF unit = along / length;
  const QPointF normal(-unit.y(), unit.x());
  // A short arrow keeps some shaft: length 10 with a head_length of 9 gets a head of 6.
  const double head = std::min(head_length, length * 0.6);
  const QPointF base = tip - unit * head;
  painter.save();
  painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
  // The shaft ends inside the head, so its flat end does not show beside the tip.
  painter.drawLine(tail, tip - unit * (head * 0.6));
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  const double half = std::max(head * 0.42, width * 1.2);
  painter.drawPolygon(QPolygonF{tip, base + normal * half, base - normal * half});
  painter.restore();
}

void DrawPath(QPainter& painter, const Frame& frame, const std::vector<optics::Point>& points,
              const QColor& colour, double width, bool dashed) {
  QPolygonF line;
  for (const optics::Point& p : points) line << frame.Map(p);
  painter.save();
  QPen pen(colour, width, dashed ? Qt::CustomDashLine : Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
  // Dashes are counted in pen widths: a width of 2 gives dashes of 10 and gaps of 7.
  if (dashed) pen.setDashPattern({5, 3.5});
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawPolyline(line);
  painter.restore();
}

void DrawDimension(QPainter& painter, double x1, double x2, double y, const Label& label,
                   const QFont& font, double tick1_to, double tick2_to, double label_at) {
  // Taken before the swap so that label_at counts from the caller's x1: from 200 to 100, 0.25
  // gives 175 and not 125.
  const double label_x = x1 + (x2 - x1) * label_at;
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(tick1_to, tick2_to);
  }
  painter.save();
  painter.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 0.9));
  const double overshoot = 4;  // the ticks reach a little past the line
  // Each tick starts on the far side of the line from its target: with y = 100, a tick to 150
  // starts at 96.
  const auto tick_end = [&](double to) { return to > y ? y - overshoot : y + overshoot; };
  painter.drawLine(QPointF(x1, tick_end(tick1_to)), QPointF(x1, tick1_to));
  painter.drawLine(QPointF(x2, tick_end(tick2_to)), QPointF(x2, tick2_to));
  const double head = 7;
  const double half = 2.6;
  painter.setPen(QPen(kDimension, 1.0));
  painter.drawLine(QPointF(x1 + 2, y), QPointF(x2 - 2, y));
  painter.setPen(Qt::NoPen);
  painter.setBrush(kDimension);
  painter.drawPolygon(
      QPolygonF{QPointF(x1, y), QPointF(x1 + head, y - half), QPointF(x1 + head, y + half)});
  painter.drawPolygon(
      QPolygonF{QPointF(x2, y), QPointF(x2 - head, y - half), QPointF(x2 - head, y + half)});
  painter.restore();
  DrawLabel(painter, label, QPointF(label_x, y - font.pixelSize() * 0.62), font,
            QColor(0x6E, 0x6E, 0x6E), true);
}

void DrawAngle(QPainter& painter, const QPointF& vertex, double radius, double from_degrees,
               double to_degrees, const QColor& colour) {
  painter.save();
  const QRectF box(vertex.x() - radius, vertex.y() - radius, 2 * radius, 2 * radius);
  // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock. From 10 to
  // 12.5 degrees gives start 160 and span 40; an end below the start gives a negative span, which
  // sweeps clockwise.
  const int start = static_cast<int>(std::lround(from_degrees * 16));
  const int span = static_cast<int>(std::lround((to_degrees - from_degrees) * 16));
  // A faint sector under the arc, so that a small angle still reads at a glance.
  QColor wash = colour;
  wash.setAlpha(38);
  painter.setPen(Qt::NoPen);
  painter.setBrush(wash);
  painter.drawPie(box, start, span);
  painter.setPen(QPen(colour, 1.2));
  painter.setBrush(Qt::NoBrush);
  painter.drawArc(box, start, span);
  painter.restore();
}

void DrawFocalPoint(QPainter& painter, const QPointF& at) {
  painter.save();
  painter.setPen(QPen(Qt::white, 1.2));
  painter.setBrush(QColor(0x55, 0x55, 0x55));
  painter.drawEllipse(at, 3.4, 3.4);
  painter.restore();
}

Circle SideEyeBall(const QPointF& pupil, double size) {
  // The eye looks towards -x, so the ball lies to the right of the pupil. A size of 50 gives
  // radius 25 and a centre 24.5 away, which puts the pupil just inside the front of the ball.
  return {pupil + QPointF(size / 2 * 0.98, 0), size / 2};
}

std::vector<optics::Point> UntilCircle(const Frame& frame, const std::vector<optics::Point>& points,
                                       const Circle& circle) {
  std::vector<optics::Point> kept;
  for (std::size_t i = 0; i < points.size(); ++i) {
    kept.push_back(points[i]);
    if (i + 1 == points.size()) break;
    // Solve |a + s (b - a) - c| = r for the first s in [0, 1].
    const QPointF a = frame.Map(points[i]);
    const QPointF d = frame.Map(points[i + 1]) - a;
    const QPointF m = a - circle.centre;
    const double qa = d.x() * d.x() + d.y() * d.y();
    const double qb = 2 * (m.x() * d.x() + m.y() * d.y());
    const double qc = m.x() * m.x() + m.y() * m.y() - circle.radius * circle.radius;
    const double discriminant = qb * qb - 4 * qa * qc;
    // Two equal points have no direction, and a negative discriminant means the line misses the
    // circle; either way the search moves on to the next segment.
    if (qa <= 0 || discriminant < 0) continue;
    // The smaller root is where the line enters. From (0, 0) to (10, 0), with radius 2 about (8,
    // 0), qa = 100, qb = -160 and qc = 60 give s = (160 - 40) / 200 = 0.6. For a segment starting
    // inside the circle this root is negative, so leaving the circle does not cut the path.
    const double s = (-qb - std::sqrt(discriminant)) / (2 * qa);
    if (s < 0 || s > 1) continue;
    const optics::Point& p = points[i];
    const optics::Point& q = points[i + 1];
    // The fraction was found in painter coordinates but is applied in optics coordinates, which
    // relies on Map keeping proportions along a line.
    kept.push_back({p.x + s * (q.x - p.x), p.y + s * (q.y - p.y)});
    return kept;
  }
  return kept;
}

void DrawSideEye(QPainter& painter, const QPointF& pupil, double size) {
  const double r = size / 2;
  const QPointF centre = SideEyeBall(pupil, size).centre;
  painter.save();
  // The optic nerve leaving at the back.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xE8, 0xC4, 0xB0));
  painter.drawRoundedRect(QRectF(centre.x() + r * 0.8, centre.y() - r * 0.16, r * 0.55, r * 0.32),
                          r * 0.1, r * 0.1);
  // The eyeball.
  QRadialGradient ball(centre - QPointF(r * 0.3, r * 0.35), r * 1.3);
  ball.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
  ball.setColorAt(0.7, QColor(0xF3, 0xEE, 0xEA));
  ball.setColorAt(1, QColor(0xDE, 0xCF, 0xC8));
  painter.setBrush(ball);
  painter.setPen(QPen(QColor(0x9A, 0x8C, 0x86), 1.2));
  painter.drawEllipse(centre, r, r);
  // The retina along the back wall.
  painter.setPen(QPen(QColor(0xD9, 0x8C, 0x80), 2.2, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  // The arc runs 60 degrees either side of +x, the side away from the pupil.
  painter.drawArc(QRectF(centre.x() - r + 2.5, centre.y() - r + 2.5, 2 * r - 5, 2 * r - 5),
                  -60 * 16, 120 * 16);
  // The cornea bulging forwards and the iris behind it.
  QPainterPath cornea;
  cornea.moveTo(pupil + QPointF(r * 0.14, -r * 0.5));
  cornea.cubicTo(pupil + QPointF(-r * 0.2, -r * 0.3), pupil + QPointF(-r * 0.2, r * 0.3),
                 pupil + QPointF(r * 0.14, r * 0.5));
  painter.setBrush(QColor(0xE3, 0xF1, 0xFA));
  painter.setPen(QPen(QColor(0x8F, 0xA9, 0xBE), 1.1));
  painter.drawPath(cornea);
  painter.setPen(QPen(QColor(0x4F, 0x82, 0xAE), r * 0.09, Qt::SolidLine, Qt::FlatCap));
  // The two strokes leave a gap of 0.3 r for the pupil, and flat caps keep them from narrowing it.
  painter.drawLine(pupil + QPointF(r * 0.12, -r * 0.44), pupil + QPointF(r * 0.12, -r * 0.15));
  painter.drawLine(pupil + QPointF(r * 0.12, r * 0.15), pupil + QPointF(r * 0.12, r * 0.44));
  // The crystalline lens just behind the pupil.
  painter.setPen(QPen(QColor(0x9C, 0xB6, 0xCA), 1));
  painter.setBrush(QColor(0xD4, 0xE6, 0xF2));
  painter.drawEllipse(pupil + QPointF(r * 0.3, 0), r * 0.14, r * 0.3);
  painter.restore();
}

double ScreenDegrees(const Frame& frame, double slope) {
  // The axes may be scaled differently, so the drawn angle is not the arctangent of the slope: 0.1
  // with scale_x 2 and scale_y 20 appears as 45 degrees.
  return std::atan2(slope * frame.scale_y, frame.scale_x) * 180 / std::numbers::pi;
}

}  // namespace diagram
