#pragma once
// Drawing the flat ray diagrams of the "Галилей" and "Кеплер" slides: the optical axis in units
// of the tracer mapped onto the slide, glass lenses, arrows, dimension lines and labels with a
// lowered index ("f'L1").
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QString>
#include <vector>

#include "optics.h"

namespace diagram {

inline const QColor kRayGrey{0x8A, 0x8A, 0x8A};
inline const QColor kAxisGrey{0x9A, 0x9A, 0x9A};
inline const QColor kDimension{0x86, 0x86, 0x86};

// Tracer units to slide pixels: axis origin at `origin`, x and y scaled apart (y grows upwards
// in the tracer, downwards on the slide). Straight lines stay straight, so the drawn rays meet
// where the traced ones do.
struct Frame {
  QPointF origin;
  double scale_x = 1;
  double scale_y = 1;
  QPointF Map(optics::Point p) const {
    return {origin.x() + p.x * scale_x, origin.y() - p.y * scale_y};
  }
  QPointF Map(double x, double y) const { return Map(optics::Point{x, y}); }
};

// A label with an optional smaller, lowered index, e.g. Label{"f'", "L1"}.
struct Label {
  QString main;
  QString index;
};

// Draws `label` centred on `centre` (horizontally, and on the x-height vertically). A halo of the
// background colour keeps it legible where a line runs behind it.
void DrawLabel(QPainter& painter, const Label& label, const QPointF& centre, const QFont& font,
               const QColor& colour, bool halo = false);

// A lens of glass standing across the axis at `centre`, `half_height` pixels above and below:
// biconvex when converging, biconcave when diverging.
void DrawGlassLens(QPainter& painter, const QPointF& centre, double half_height, bool converging);

// A straight arrow from `tail` to `tip`, filled head.
void DrawArrow(QPainter& painter, const QPointF& tail, const QPointF& tip, const QColor& colour,
               double width, double head_length);

// A ray path drawn through the mapped points, solid or dashed.
void DrawPath(QPainter& painter, const Frame& frame, const std::vector<optics::Point>& points,
              const QColor& colour, double width, bool dashed);

// A dimension line at height y between x1 and x2 (pixels) with arrowheads and short end ticks,
// its label above it, `label_at` of the way from x1 to x2 (the middle unless a ray crosses there).
// The end ticks run up or down to the heights `tick1_to` at x1 and `tick2_to` at x2.
void DrawDimension(QPainter& painter, double x1, double x2, double y, const Label& label,
                   const QFont& font, double tick1_to, double tick2_to, double label_at = 0.5);

// An arc marking the angle between two directions (degrees, counter-clockwise on screen from +x)
// at `vertex`.
void DrawAngle(QPainter& painter, const QPointF& vertex, double radius, double from_degrees,
               double to_degrees, const QColor& colour);

// A focal point: a small filled dot on the axis.
void DrawFocalPoint(QPainter& painter, const QPointF& at);

// A side view of a human eye looking towards -x, its pupil at `pupil`, `size` pixels tall.
void DrawSideEye(QPainter& painter, const QPointF& pupil, double size);

// The eyeball of DrawSideEye: its centre and radius in pixels.
struct Circle {
  QPointF centre;
  double radius;
};
Circle SideEyeBall(const QPointF& pupil, double size);

// `points` (tracer units) cut short where the path, drawn in `frame`, first meets `circle`; the
// whole path when it never does.
std::vector<optics::Point> UntilCircle(const Frame& frame, const std::vector<optics::Point>& points,
                                       const Circle& circle);

// The on-screen direction of a tracer slope in `frame`, in degrees as DrawAngle takes them.
double ScreenDegrees(const Frame& frame, double slope);

}  // namespace diagram
