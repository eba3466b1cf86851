#pragma once
// Paraxial ray tracing through thin lenses standing on one optical axis. The axis is x, light
// travels towards +x, heights are y. A ray crossing a lens of focal length f at height h changes
// its slope by -h / f; f > 0 is a converging lens, f < 0 a diverging one.
#include <optional>
#include <vector>

namespace optics {

struct Point {
  double x = 0;
  double y = 0;
};

struct Lens {
  double position = 0;      // x of the lens plane
  double focal_length = 0;  // > 0 converging, < 0 diverging; never 0
};

// A straight ray: a point it passes and its slope dy/dx.
struct Ray {
  Point start;
  double slope = 0;
};

// Height of the ray's line at x (in front of or behind its start alike).
double HeightAt(const Ray& ray, double x);

// The slope of a ray after it crosses a thin lens of `focal_length` at `height`.
double Refract(double slope, double height, double focal_length);

// The image focal point F' (where a ray that came in parallel to the axis crosses it, or seems to
// come from: behind a converging lens, in front of a diverging one) and the object focal point F
// (a ray through it, or aimed at it, leaves parallel to the axis).
Point ImageFocalPoint(const Lens& lens);
Point ObjectFocalPoint(const Lens& lens);

// A traced ray: the corners of its path (the start, one point on each lens crossed, the end) and
// the ray as it leaves the last lens crossed.
struct Path {
  std::vector<Point> points;
  Ray leaving;
};

// Traces `ray` from its start to x = end_x through every lens standing between the two, in order.
// `lenses` must be sorted by position (std::invalid_argument otherwise).
Path Trace(const std::vector<Lens>& lenses, const Ray& ray, double end_x);

// The paraxial transfer of (height, slope) from the plane x = from to the plane x = to, through the
// lenses between them: height' = a * height + b * slope, slope' = c * height + d * slope.
struct Transfer {
  double a = 1, b = 0, c = 0, d = 1;
};
Transfer SystemTransfer(const std::vector<Lens>& lenses, double from, double to);

// The image that all the lenses form of a point object: where the rays leaving the last lens meet
// (a real image, behind it) or seem to come from (virtual, x before the last lens). Empty when
// they leave parallel, i.e. the image is at infinity.
std::optional<Point> ImageOfPoint(const std::vector<Lens>& lenses, Point object);

// The image of an object at infinity whose rays arrive at `slope`: the point of the focal plane
// where they meet. Empty when the system is afocal.
std::optional<Point> ImageOfDistantObject(const std::vector<Lens>& lenses, double slope);

// True when a parallel bundle leaves the lenses parallel again (telescopic system).
bool IsAfocal(const std::vector<Lens>& lenses);

// Slope of a parallel bundle leaving an afocal system over its slope on arrival: positive for an
// upright image, negative for an inverted one. std::invalid_argument when not afocal.
double AngularMagnification(const std::vector<Lens>& lenses);

}  // namespace optics
