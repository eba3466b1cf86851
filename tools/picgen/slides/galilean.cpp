// The "Галилей" slide: the first refractor and its discoveries, the astronomer's portrait and the
// ray diagram of his telescope.
#include <QPainter>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "diagram_kit.h"
#include "optics.h"
#include "portrait.h"
#include "slide_style.h"
#include "slides.h"

using namespace slide_style;

namespace {

// The telescope in tracer units: objective L1, diverging eyepiece L2 whose object focal point FL2
// coincides with the image focal point F'L1 of the objective.
constexpr double kObjectiveFocal = 150;
constexpr double kEyepieceFocal = -50;
constexpr double kEyepieceAt = kObjectiveFocal + kEyepieceFocal;  // ℓ
constexpr double kHalfAperture = 20;                              // D / 2
constexpr double kEyepieceHalf = 19.5;
constexpr double kAxialHeight = 9;      // the rays parallel to the axis
constexpr double kBundleSlope = -0.08;  // tan α1: the rays from the top of the distant object
constexpr double kRaysFrom = -18;       // where the drawn rays begin
// The eye: its pupil close behind the eyepiece, placed and sized so that every ray leaving the
// eyepiece ends on it rather than in the air beside it.
constexpr double kEyeAt = kEyepieceAt + 7;
constexpr double kEyeHeight = -6.5;
constexpr double kEyeSize = 104;

const diagram::Frame kFrame{{150, 402}, 5.0, 4.5};
// The rays are traced to the back of the eye and cut where they first meet the eyeball.
const double kRaysTo = kEyeAt + kEyeSize / kFrame.scale_x;

// `path` cut short at the eyeball; throws when the ray misses the eye, so that a change of the
// figures that leaves a ray hanging loose cannot pass unnoticed.
std::vector<optics::Point> EndOnEye(const optics::Path& path, const diagram::Circle& eye) {
  std::vector<optics::Point> kept = diagram::UntilCircle(kFrame, path.points, eye);
  const QPointF end = kFrame.Map(kept.back());
  const double from_centre = std::hypot(end.x() - eye.centre.x(), end.y() - eye.centre.y());
  if (std::abs(from_centre - eye.radius) > 0.5)
    throw std::logic_error("a ray of the telescope diagram misses the eye");
  return kept;
}

void DrawGalileanDiagram(QPainter& painter) {
  using diagram::Label;
  using optics::Point;
  const std::vector<optics::Lens> lenses{{0, kObjectiveFocal}, {kEyepieceAt, kEyepieceFocal}};
  const optics::Lens& objective = lenses[0];
  const optics::Lens& eyepiece = lenses[1];
  const Point objective_focus = optics::ImageFocalPoint(objective);  // F'L1, also FL2
  const Point eyepiece_focus = optics::ImageFocalPoint(eyepiece);    // F'L2
  // The exit pupil: the eyepiece's image of the objective rim.
  const Point exit_pupil = *optics::ImageOfPoint({eyepiece}, {objective.position, 0});
  const Point converge = *optics::ImageOfDistantObject({objective}, kBundleSlope);
  const QFont label_font = Face(17);
  const QColor red = kKeyWord;

  // The axis, broken at the left: the object stands far away.
  painter.setPen(QPen(diagram::kAxisGrey, 1, Qt::DashDotLine));
  painter.drawLine(kFrame.Map(-28, 0), kFrame.Map(objective_focus.x + 18, 0));
  const QPointF gap = kFrame.Map(-21.5, 0);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(gap.x() - 5, gap.y() - 6, 10, 12));
  painter.setPen(QPen(diagram::kAxisGrey, 1.2));
  for (const double dx : {-4.0, 3.0})
    painter.drawLine(gap + QPointF(dx - 3, 7), gap + QPointF(dx + 3, -7));
  // The object arrow.
  diagram::DrawArrow(painter, kFrame.Map(-25, 0), kFrame.Map(-25, 19), QColor(0x6A, 0x6A, 0x6A),
                     2.6, 11);

  // Rays parallel to the axis (light grey) and the bundle at α1 (darker grey), traced through both
  // lenses up to the eye; red dashed: where the rays leaving the objective would meet, and where
  // the rays leaving the eyepiece seem to come from.
  const QPointF eye_pupil = kFrame.Map(kEyeAt, kEyeHeight);
  const diagram::Circle eye = diagram::SideEyeBall(eye_pupil, kEyeSize);
  std::vector<optics::Path> axial;
  for (const double h : {kAxialHeight, -kAxialHeight}) {
    axial.push_back(optics::Trace(lenses, {{kRaysFrom, h}, 0}, kRaysTo));
    diagram::DrawPath(painter, kFrame, EndOnEye(axial.back(), eye), QColor(0xB4, 0xB4, 0xB4), 1.4,
                      false);
  }
  std::vector<optics::Path> oblique;
  const double heights[] = {kHalfAperture, 0, kObjectiveFocal * kBundleSlope};
  for (const double h : heights) {
    const Point start{kRaysFrom, h + kBundleSlope * kRaysFrom};
    oblique.push_back(optics::Trace(lenses, {start, kBundleSlope}, kRaysTo));
    diagram::DrawPath(painter, kFrame, EndOnEye(oblique.back(), eye), diagram::kRayGrey, 1.5,
                      false);
  }
  // The eye goes beneath the red construction lines, which run on through it to F'L1.
  painter.save();
  painter.setOpacity(0.9);
  diagram::DrawSideEye(painter, eye_pupil, kEyeSize);
  painter.restore();
  for (const optics::Path& path : axial) {
    const Point at_eyepiece = path.points[2];
    // Before the eyepiece the ray ran towards F'L1.
    const optics::Ray before{
        path.points[1], (at_eyepiece.y - path.points[1].y) / (at_eyepiece.x - path.points[1].x)};
    diagram::DrawPath(
        painter, kFrame,
        {at_eyepiece, {objective_focus.x, optics::HeightAt(before, objective_focus.x)}}, red, 1.2,
        true);
  }
  for (const optics::Path& path : oblique) {
    const Point at_objective = path.points[1];
    const Point at_eyepiece = path.points[2];
    const optics::Ray before{at_objective,
                             (at_eyepiece.y - at_objective.y) / (at_eyepiece.x - at_objective.x)};
    diagram::DrawPath(painter, kFrame,
                      {at_eyepiece, {converge.x, optics::HeightAt(before, converge.x)}}, red, 1.2,
                      true);
  }
  // Backwards from the eyepiece: the central ray seems to come from the exit pupil, the one that
  // crossed between the lenses parallel to the axis from F'L2.
  const optics::Ray central_out = oblique[1].leaving;
  const optics::Ray parallel_out = oblique[2].leaving;
  diagram::DrawPath(
      painter, kFrame,
      {central_out.start, {exit_pupil.x, optics::HeightAt(central_out, exit_pupil.x)}}, red, 1.2,
      true);
  diagram::DrawPath(
      painter, kFrame,
      {parallel_out.start, {eyepiece_focus.x, optics::HeightAt(parallel_out, eyepiece_focus.x)}},
      red, 1.2, true);

  // The lenses, the eye and the focal points.
  const QPointF l1 = kFrame.Map(objective.position, 0);
  const QPointF l2 = kFrame.Map(eyepiece.position, 0);
  diagram::DrawGlassLens(painter, l1, kHalfAperture * kFrame.scale_y, true);
  diagram::DrawGlassLens(painter, l2, kEyepieceHalf * kFrame.scale_y, false);
  diagram::DrawFocalPoint(painter, kFrame.Map(objective_focus));
  diagram::DrawFocalPoint(painter, kFrame.Map(eyepiece_focus));
  diagram::DrawLabel(painter, {"L", "1"}, l1 - QPointF(0, kHalfAperture * kFrame.scale_y + 14),
                     label_font, kText);
  diagram::DrawLabel(painter, {"L", "2"}, l2 - QPointF(0, kEyepieceHalf * kFrame.scale_y + 14),
                     label_font, kText);
  diagram::DrawLabel(painter, {"F'", "L1"}, kFrame.Map(objective_focus) + QPointF(20, -13),
                     label_font, kText);
  diagram::DrawLabel(painter, {"F", "L2"}, kFrame.Map(objective_focus) + QPointF(20, 14),
                     label_font, kText);
  diagram::DrawLabel(painter, {"F'", "L2"}, kFrame.Map(eyepiece_focus) + QPointF(0, -15),
                     label_font, kText);

  // Aperture D beside the objective.
  {
    const double x = l1.x() - 30;
    const QPointF top(x, l1.y() - kHalfAperture * kFrame.scale_y);
    const QPointF bottom(x, l1.y() + kHalfAperture * kFrame.scale_y);
    painter.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 0.9));
    painter.drawLine(top, top + QPointF(24, 0));
    painter.drawLine(bottom, bottom + QPointF(24, 0));
    diagram::DrawArrow(painter, l1 + QPointF(-30, 0), top, diagram::kDimension, 1, 7);
    diagram::DrawArrow(painter, l1 + QPointF(-30, 0), bottom, diagram::kDimension, 1, 7);
    diagram::DrawLabel(painter, {"D", ""}, QPointF(x - 12, l1.y() + 16), label_font, kText);
  }

  // The angles: α1 between the axis and the arriving bundle, α2 between the axis and the central
  // ray leaving the eyepiece, at the point it seems to come from.
  const double in_degrees = -diagram::ScreenDegrees(kFrame, kBundleSlope);
  const double out_degrees = -diagram::ScreenDegrees(kFrame, central_out.slope);
  diagram::DrawAngle(painter, l1, 84, 180 - in_degrees, 180, red);
  diagram::DrawLabel(painter, {"α", "1"}, l1 + QPointF(-100, -22), label_font, red);
  const QPointF pupil = kFrame.Map(exit_pupil);
  diagram::DrawAngle(painter, pupil, 70, -out_degrees, 0, red);
  diagram::DrawLabel(painter, {"α", "2"}, pupil + QPointF(90, 12), label_font, red);

  // The dimension lines of the focal lengths and distances; their end ticks run up to the lens
  // rims or to the focal points on the axis.
  const double axis_y = kFrame.origin.y();
  const double x_l1 = l1.x(), x_l2 = l2.x();
  const double x_f1 = kFrame.Map(objective_focus).x();
  const double x_f2 = kFrame.Map(eyepiece_focus).x();
  const double l1_bottom = axis_y + kHalfAperture * kFrame.scale_y + 3;
  const double l2_bottom = axis_y + kEyepieceHalf * kFrame.scale_y + 3;
  const double l2_top = axis_y - kEyepieceHalf * kFrame.scale_y - 3;
  const double row = l1_bottom + 24;
  diagram::DrawDimension(painter, x_l1, x_f1, row, {"f'", "L1"}, label_font, l1_bottom, axis_y);
  diagram::DrawDimension(painter, x_l1, x_l2, row + 28, {"ℓ", ""}, label_font, l1_bottom,
                         l2_bottom);
  diagram::DrawDimension(painter, x_l2, x_f1, row + 28, {"f", "L2"}, label_font, l2_bottom, axis_y);
  diagram::DrawDimension(painter, x_l1, x_f1, row + 56, {"z", ""}, label_font, l1_bottom, axis_y);
  const double top_row = l2_top - 34;
  diagram::DrawDimension(painter, x_f2, x_l2, top_row, {"f'", "L2"}, label_font, axis_y, l2_top);
  diagram::DrawDimension(painter, x_f2, pupil.x(), top_row + 28, {"z'", ""}, label_font, axis_y,
                         axis_y);
}

}  // namespace
QImage DrawSlideGalilean() {
  QImage image = BlankSlide();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawLines(painter, LinesOf(slide_texts::kGalileanHistory), 28, 40, Face(kBodyPixelSize));
  portrait::DrawPortrait(painter, portrait::Sitter::kGalileo, QRectF(814, 16, 214, 270));
  DrawGalileanDiagram(painter);
  return image;
}
