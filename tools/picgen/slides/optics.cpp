#include "optics.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace optics {
namespace {

// Below this a transfer coefficient counts as zero: the diagrams use lengths of order 1 to 1000.
constexpr double kTolerance = 1e-9;

void RequireSorted(const std::vector<Lens>& lenses) {
  const bool sorted =
      std::is_sorted(lenses.begin(), lenses.end(),
                     [](const Lens& l, const Lens& r) { return l.position < r.position; });
  if (!sorted) throw std::invalid_argument("lenses must be sorted along the axis");
  for (const Lens& lens : lenses)
    if (lens.focal_length == 0) throw std::invalid_argument("a lens needs a focal length");
}

Transfer Then(const Transfer& first, const Transfer& second) {
  return {second.a * first.a + second.b * first.c, second.a * first.b + second.b * first.d,
          second.c * first.a + second.d * first.c, second.c * first.b + second.d * first.d};
}

Transfer Gap(double length) { return {1, length, 0, 1}; }
Transfer ThinLens(double focal_length) { return {1, 0, -1 / focal_length, 1}; }

}  // namespace

double HeightAt(const Ray& ray, double x) { return ray.start.y + ray.slope * (x - ray.start.x); }

double Refract(double slope, double height, double focal_length) {
  return slope - height / focal_length;
}

Point ImageFocalPoint(const Lens& lens) { return {lens.position + lens.focal_length, 0}; }
Point ObjectFocalPoint(const Lens& lens) { return {lens.position - lens.focal_length, 0}; }

Path Trace(const std::vector<Lens>& lenses, const Ray& ray, double end_x) {
  RequireSorted(lenses);
  Path path{{ray.start}, ray};
  for (const Lens& lens : lenses) {
    if (lens.position <= ray.start.x || lens.position > end_x) continue;
    const double height = HeightAt(path.leaving, lens.position);
    path.points.push_back({lens.position, height});
    path.leaving = {{lens.position, height},
                    Refract(path.leaving.slope, height, lens.focal_length)};
  }
  path.points.push_back({end_x, HeightAt(path.leaving, end_x)});
  return path;
}

Transfer SystemTransfer(const std::vector<Lens>& lenses, double from, double to) {
  RequireSorted(lenses);
  Transfer total;
  double x = from;
  for (const Lens& lens : lenses) {
    if (lens.position < from || lens.position > to) continue;
    total = Then(Then(total, Gap(lens.position - x)), ThinLens(lens.focal_length));
    x = lens.position;
  }
  return Then(total, Gap(to - x));
}

std::optional<Point> ImageOfPoint(const std::vector<Lens>& lenses, Point object) {
  if (lenses.empty()) return object;
  const double last = lenses.back().position;
  const Transfer t = SystemTransfer(lenses, object.x, last);
  // Behind the last lens a ray from the object has height (a + s c) y + (b + s d) u at distance s;
  // the image is where that no longer depends on the slope u.
  if (std::abs(t.d) < kTolerance) return std::nullopt;
  const double s = -t.b / t.d;
  return Point{last + s, (t.a + s * t.c) * object.y};
}

std::optional<Point> ImageOfDistantObject(const std::vector<Lens>& lenses, double slope) {
  if (lenses.empty()) return std::nullopt;
  const double first = lenses.front().position;
  const double last = lenses.back().position;
  const Transfer t = SystemTransfer(lenses, first, last);
  // A parallel bundle: rays of every height y at slope u; they meet where the height at distance s,
  // (a + s c) y + (b + s d) u, no longer depends on y.
  if (std::abs(t.c) < kTolerance) return std::nullopt;
  const double s = -t.a / t.c;
  return Point{last + s, (t.b + s * t.d) * slope};
}

bool IsAfocal(const std::vector<Lens>& lenses) {
  if (lenses.empty()) return true;
  return std::abs(SystemTransfer(lenses, lenses.front().position, lenses.back().position).c) <
         kTolerance;
}

double AngularMagnification(const std::vector<Lens>& lenses) {
  if (!IsAfocal(lenses)) throw std::invalid_argument("the lenses are not an afocal system");
  if (lenses.empty()) return 1;
  return SystemTransfer(lenses, lenses.front().position, lenses.back().position).d;
}

}  // namespace optics
