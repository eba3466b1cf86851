// The "Кеплер" slide: the astronomer's portrait, the heading with the word's origin, the paragraph
// on his improvement, the small telescope with converging lenses and the ray diagram of his tube.
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStringList>
#include <cmath>

#include "art_kit.h"
#include "diagram_kit.h"
#include "optics.h"
#include "portrait.h"
#include "slide_style.h"
#include "slides.h"

using namespace slide_style;

namespace {

// Breaks `text` into lines no wider than `width` in `font`, at spaces.
std::vector<Line> Wrap(const QString& text, const QFont& font, int width) {
  const QFontMetrics metrics(font);
  std::vector<Line> lines;
  QString current;
  for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
    const QString candidate = current.isEmpty() ? word : current + ' ' + word;
    if (!current.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
      lines.push_back({{current}});
      current = word;
    } else {
      current = candidate;
    }
  }
  if (!current.isEmpty()) lines.push_back({{current}});
  return lines;
}

// --- The small golden telescope on its tripod ------------------------------------------------

QLinearGradient Gold(const QPointF& from, const QPointF& to) {
  QLinearGradient gold(from, to);
  gold.setColorAt(0.0, QColor(0x8A, 0x62, 0x1C));
  gold.setColorAt(0.25, QColor(0xF7, 0xE3, 0x94));
  gold.setColorAt(0.5, QColor(0xD8, 0xAA, 0x42));
  gold.setColorAt(1.0, QColor(0x6E, 0x4A, 0x12));
  return gold;
}

// Draws the telescope; returns the centres of its two ends (eyepiece, objective) on the slide.
std::pair<QPointF, QPointF> DrawGoldenTelescope(QPainter& painter, const QPointF& mount) {
  painter.save();
  // The shadow on the floor and the three legs of the tripod.
  QRadialGradient shadow(mount + QPointF(0, 150), 110);
  shadow.setColorAt(0, QColor(0, 0, 0, 45));
  shadow.setColorAt(1, QColor(0, 0, 0, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(shadow);
  painter.drawEllipse(mount + QPointF(0, 150), 120, 16);
  const QPointF feet[] = {mount + QPointF(-78, 148), mount + QPointF(6, 158),
                          mount + QPointF(80, 146)};
  for (const QPointF& foot : feet) {
    const QPointF top = mount + QPointF(0, 14);
    QLinearGradient leg(top + QPointF(-5, 0), top + QPointF(5, 0));
    leg.setColorAt(0, QColor(0x5A, 0x3A, 0x1E));
    leg.setColorAt(0.5, QColor(0xA8, 0x74, 0x3E));
    leg.setColorAt(1, QColor(0x4A, 0x2E, 0x16));
    painter.setPen(QPen(QBrush(leg), 6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(top, foot);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Gold(foot + QPointF(-5, 0), foot + QPointF(5, 0)));
    painter.drawEllipse(foot, 5, 3);
  }
  // The head of the mount.
  painter.setBrush(Gold(mount + QPointF(-12, 0), mount + QPointF(12, 0)));
  painter.drawRoundedRect(QRectF(mount.x() - 11, mount.y() - 4, 22, 22), 4, 4);

  // The tube, tilted up towards the objective at the right.
  const double tilt = -16;
  painter.translate(mount + QPointF(0, -10));
  painter.rotate(tilt);
  const double back = -120, front = 130;  // tube ends along its axis
  QPainterPath tube;
  tube.moveTo(back, -11);
  tube.lineTo(front, -19);
  tube.lineTo(front, 19);
  tube.lineTo(back, 11);
  tube.closeSubpath();
  painter.setBrush(Gold(QPointF(0, -19), QPointF(0, 19)));
  painter.drawPath(tube);
  // Decorative bands, the dew cap at the front and the eyepiece at the back.
  for (const double x : {-70.0, 0.0, 70.0}) {
    const double r = 11 + (x - back) / (front - back) * 8 + 2;
    painter.setBrush(Gold(QPointF(0, -r), QPointF(0, r)));
    painter.drawRoundedRect(QRectF(x - 4, -r, 8, 2 * r), 2, 2);
  }
  painter.drawRoundedRect(QRectF(front - 26, -24, 30, 48), 3, 3);
  painter.drawRoundedRect(QRectF(back - 22, -7, 24, 14), 2, 2);
  painter.setBrush(Gold(QPointF(0, -9), QPointF(0, 9)));
  painter.drawRoundedRect(QRectF(back - 30, -9, 10, 18), 2, 2);
  // The glass of the objective catching the light.
  QLinearGradient glass(QPointF(0, -20), QPointF(0, 20));
  glass.setColorAt(0, QColor(0xD8, 0xEC, 0xF8));
  glass.setColorAt(1, QColor(0x6E, 0x9C, 0xC0));
  painter.setBrush(glass);
  painter.drawEllipse(QPointF(front + 4, 0), 4.5, 21);
  const QTransform to_slide = painter.transform();
  painter.restore();
  return {to_slide.map(QPointF(back - 30, 0)), to_slide.map(QPointF(front + 4, 0))};
}

// A curved grey arrow from `from` to `to`, bowing to the side of `bend`.
void DrawCurvedArrow(QPainter& painter, const QPointF& from, const QPointF& to,
                     const QPointF& bend) {
  QPainterPath curve;
  curve.moveTo(from);
  curve.quadTo(bend, to);
  painter.save();
  painter.setPen(QPen(QColor(0x9A, 0x9A, 0x9A), 2.2, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  const double head = 11;
  // Stop the line short of the head, which points along the curve's last direction.
  const QPointF direction = to - bend;
  const double length = std::hypot(direction.x(), direction.y());
  const QPointF unit = direction / length;
  QPainterPath shortened;
  shortened.moveTo(from);
  shortened.quadTo(bend, to - unit * head * 0.7);
  painter.drawPath(shortened);
  painter.restore();
  diagram::DrawArrow(painter, to - unit * head, to, QColor(0x9A, 0x9A, 0x9A), 2.2, head);
}

// --- The ray diagram -------------------------------------------------------------------------

constexpr double kObjectiveFocal = 120;  // f1
constexpr double kEyepieceFocal = 40;    // f2
constexpr double kEyepieceAt = kObjectiveFocal + kEyepieceFocal;
constexpr double kObjectiveHalf = 22;
constexpr double kEyepieceHalf = 20;
constexpr double kBundleHalf = 20;
constexpr double kBundleSlope = -0.07;  // the rays from the top of the distant object
constexpr double kArrowsAt = -45;       // where the object and its final image are shown

void DrawKeplerianDiagram(QPainter& painter, const QRectF& box) {
  using optics::Point;
  painter.save();
  painter.setPen(QPen(kRule, 1));
  painter.setBrush(Qt::white);
  painter.drawRect(box);
  painter.restore();

  const diagram::Frame frame{{box.left() + 118, box.top() + 122}, 1.9, 3.5};
  const std::vector<optics::Lens> lenses{{0, kObjectiveFocal}, {kEyepieceAt, kEyepieceFocal}};
  const Point focus = optics::ImageFocalPoint(lenses[0]);  // the common focal plane
  const Point eye_focus = optics::ImageFocalPoint(lenses[1]);
  const Point intermediate = *optics::ImageOfDistantObject({lenses[0]}, kBundleSlope);
  const Point exit_pupil = *optics::ImageOfPoint({lenses[1]}, {lenses[0].position, 0});
  const double eye_x = exit_pupil.x;
  const QFont numeral = Face(18, true);
  const QFont symbol = Face(17);
  const QColor red = kKeyWord;

  // The rays: the bundle at α1 through both lenses to the eye.
  std::vector<optics::Path> rays;
  for (const double h : {kBundleHalf, 0.0, -kBundleHalf}) {
    const Point start{kArrowsAt, h - kBundleSlope * (0 - kArrowsAt)};
    rays.push_back(optics::Trace(lenses, {start, kBundleSlope}, eye_x));
  }
  // The final image, seen at the angle of the central ray leaving the eyepiece: where that ray,
  // followed backwards, meets the plane of the object arrow. It is inverted.
  const optics::Ray central_out = rays[1].leaving;
  const Point image_tip{kArrowsAt, optics::HeightAt(central_out, kArrowsAt)};
  const Point object_tip{kArrowsAt, rays[0].points.front().y};

  // The large pale red arrow of the image goes beneath everything.
  {
    const QPointF base = frame.Map(kArrowsAt, 0);
    const QPointF tip = frame.Map(image_tip);
    QPainterPath arrow;
    const double half = 9, head = 30, head_half = 20;
    arrow.moveTo(base + QPointF(-half, 0));
    arrow.lineTo(tip + QPointF(-half, -head));
    arrow.lineTo(tip + QPointF(-head_half, -head));
    arrow.lineTo(tip);
    arrow.lineTo(tip + QPointF(head_half, -head));
    arrow.lineTo(tip + QPointF(half, -head));
    arrow.lineTo(base + QPointF(half, 0));
    arrow.closeSubpath();
    painter.save();
    painter.setPen(QPen(QColor(0xE3, 0x9A, 0x9A), 1.2));
    painter.setBrush(QColor(0xF6, 0xC9, 0xC9));
    painter.drawPath(arrow);
    painter.restore();
  }
  // The tube around the lenses.
  const QRectF tube(frame.Map(-4, kObjectiveHalf + 4),
                    frame.Map(kEyepieceAt + 8, -kObjectiveHalf - 4));
  {
    painter.save();
    QLinearGradient body(tube.topLeft(), tube.bottomLeft());
    body.setColorAt(0, QColor(0xE6, 0xE9, 0xEC));
    body.setColorAt(0.5, QColor(0xF7, 0xF8, 0xF9));
    body.setColorAt(1, QColor(0xD9, 0xDD, 0xE1));
    painter.setBrush(body);
    painter.setPen(QPen(QColor(0xA4, 0xAA, 0xB0), 1.2));
    painter.drawRoundedRect(tube, 3, 3);
    painter.restore();
  }
  // The axis.
  painter.setPen(QPen(diagram::kAxisGrey, 1, Qt::DashDotLine));
  painter.drawLine(frame.Map(kArrowsAt - 8, 0), QPointF(box.right() - 8, frame.origin.y()));

  for (const optics::Path& path : rays)
    diagram::DrawPath(painter, frame, path.points, diagram::kRayGrey, 1.5, false);
  diagram::DrawPath(painter, frame, {central_out.start, image_tip}, red, 1.2, true);

  diagram::DrawGlassLens(painter, frame.Map(lenses[0].position, 0), kObjectiveHalf * frame.scale_y,
                         true);
  diagram::DrawGlassLens(painter, frame.Map(lenses[1].position, 0), kEyepieceHalf * frame.scale_y,
                         true);
  // The object arrow and the green intermediate image in the common focal plane.
  diagram::DrawArrow(painter, frame.Map(kArrowsAt, 0), frame.Map(object_tip),
                     QColor(0x5E, 0x5E, 0x5E), 3, 13);
  diagram::DrawArrow(painter, frame.Map(intermediate.x, 0), frame.Map(intermediate),
                     QColor(0x2E, 0x9A, 0x3C), 3, 11);
  diagram::DrawSideEye(painter, frame.Map(eye_x, 0), 62);
  diagram::DrawFocalPoint(painter, frame.Map(focus));

  // The numerals.
  const auto numeral_at = [&](const char* text, const QPointF& at) {
    diagram::DrawLabel(painter, {text, ""}, at, numeral, red);
  };
  numeral_at("1", frame.Map(lenses[0].position, kObjectiveHalf) + QPointF(0, -14));
  numeral_at("2", frame.Map(lenses[1].position, kEyepieceHalf) + QPointF(0, -14));
  numeral_at("3", frame.Map(eye_x, 0) + QPointF(34, -42));
  numeral_at("4", frame.Map(object_tip) + QPointF(-16, 4));
  numeral_at("5", frame.Map(intermediate) + QPointF(13, 6));
  numeral_at("6", frame.Map(image_tip) + QPointF(-30, -40));
  numeral_at("7", QPointF((tube.left() + frame.Map(focus).x()) / 2, tube.top() - 12));

  // f1, f2, f2 below.
  const double row = tube.bottom() + 26;
  const double x0 = frame.Map(lenses[0].position, 0).x();
  const double x1 = frame.Map(focus).x();
  const double x2 = frame.Map(lenses[1].position, 0).x();
  const double x3 = frame.Map(eye_focus).x();
  const double axis = frame.origin.y();
  // f1 stands right of the middle, clear of the dashed ray to the image's tip.
  diagram::DrawDimension(painter, x0, x1, row, {"f", "1"}, symbol, tube.bottom(), axis, 0.74);
  diagram::DrawDimension(painter, x1, x2, row, {"f", "2"}, symbol, axis, tube.bottom());
  diagram::DrawDimension(painter, x2, x3, row, {"f", "2"}, symbol, tube.bottom(), axis);
}

}  // namespace

QImage DrawSlideKeplerian() {
  QImage image = BlankSlide();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  portrait::DrawPortrait(painter, portrait::Sitter::kKepler, QRectF(24, 18, 200, 260));
  DrawLines(painter, LinesOf(slide_texts::kKeplerianHeading), 258, 54, Face(36));
  DrawLines(painter, LinesOf(slide_texts::kKeplerianOrigin), 260, 86, Face(kBodyPixelSize + 2));
  const QFont body = Face(kBodyPixelSize);
  DrawLines(painter, Wrap(TextOf(slide_texts::kKeplerianParagraph[0]), body, 740), 260, 128, body);

  const auto [eyepiece_end, objective_end] = DrawGoldenTelescope(painter, QPointF(215, 420));
  const QPointF label(150, 322);
  const std::vector<Line> lenses_label = LinesOf(slide_texts::kKeplerianLensesLabel);
  DrawLines(painter, lenses_label, static_cast<int>(label.x()), static_cast<int>(label.y()), body);
  const QFontMetrics metrics(body);
  const double label_right = label.x() + metrics.horizontalAdvance(lenses_label[0][0].text);
  DrawCurvedArrow(painter, label + QPointF(-6, -6), eyepiece_end + QPointF(-4, -12),
                  QPointF(eyepiece_end.x() - 30, label.y() - 14));
  DrawCurvedArrow(painter, QPointF(label_right + 6, label.y() - 6),
                  objective_end + QPointF(10, -20),
                  QPointF(objective_end.x() + 40, label.y() - 10));

  DrawKeplerianDiagram(painter, QRectF(430, 260, 602, 324));
  return image;
}
