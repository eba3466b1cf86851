#pragma once
// Drawing helpers shared by the illustrations of the "Рефрактор", "Пример", "Увеличение" and
// "Рефлектор" slides: a fixed-seed random source, blur, stars, framed pictures and the parts of
// the tilted-tube ray diagrams.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <cstdint>
#include <vector>

namespace art {

// A small linear congruential generator: the same seed gives the same numbers on every machine,
// unlike the standard distributions, whose output the library may choose.
class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed) {}
  double Uniform();  // in [0, 1)
  double Uniform(double low, double high) { return low + (high - low) * Uniform(); }

 private:
  std::uint32_t state_;
};

// Blurs `image` in place with three passes of a box filter of the given radius (close to a
// Gaussian). Radius 0 leaves it unchanged.
void Blur(QImage& image, int radius);

// Scatters `count` stars of varied brightness over `area`.
void DrawStars(QPainter& painter, const QRectF& area, int count, std::uint32_t seed);

// Draws `picture` into `frame` with rounded corners and a soft shadow beneath, the way every
// illustration of these slides is set.
void DrawFramedPicture(QPainter& painter, const QImage& picture, const QRectF& frame,
                       double corner = 8.0);

// A new ARGB picture of the given size filled with `fill` (transparent unless told).
QImage NewPicture(int width, int height, const QColor& fill = Qt::transparent);

// Keeps of `layer` (premultiplied ARGB) only what lies inside the circle of `radius` about
// `centre`, its rim smoothed by sampling each pixel on a regular grid. A large circle drawn or
// clipped by the toolkit's own smoothing differs between Qt 6.4 and 6.8 by a level at a few rim
// pixels; this gives the same pixels with either.
void KeepInsideDisc(QImage& layer, const QPointF& centre, double radius);

// Fills `area` with parallel lines `spacing` apart at `angle_degrees`, the shading of an
// engraving.
void Hatch(QPainter& painter, const QPainterPath& area, double angle_degrees, double spacing,
           const QPen& pen);

// Engraving inks: the paper and the ink of the old prints.
inline const QColor kPaper{0xF0, 0xE6, 0xCE};
inline const QColor kInk{0x45, 0x36, 0x28};

// --- Tilted-tube diagrams -------------------------------------------------------------------

// The pale blue-grey panel with its thin grey border.
void DrawDiagramPanel(QPainter& painter, const QRectF& panel);

// A tube along the local x axis from 0 to `length`, `radius` either side of it, shaded across
// like a cylinder and along its length from dark at x = 0 to light at x = length. The body is
// drawn a little see-through so that rays drawn over it read as running inside.
void DrawTube(QPainter& painter, double length, double radius);

// A thin converging lens standing across the local x axis at `x`, `half_height` tall either side.
void DrawLens(QPainter& painter, double x, double half_height, double thickness);

// Yellow light rays along the given polylines, with a faint glow.
void DrawRays(QPainter& painter, const std::vector<std::vector<QPointF>>& rays);

// A stylised eye seen from the side, centred at `centre`, looking along `direction_degrees`
// (0 = towards +x, counter-clockwise positive in the painter's current coordinates).
void DrawEye(QPainter& painter, const QPointF& centre, double size, double direction_degrees);

}  // namespace art
