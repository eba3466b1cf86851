#include "tube_rays.h"

#include <stdexcept>

#include "optics.h"

namespace tube_rays {

double EyepieceX(const Refractor& tube) {
  return tube.objective_x - tube.objective_focal - tube.eyepiece_focal;
}

std::vector<std::vector<QPointF>> Trace(const Refractor& tube) {
  // The tracer's light runs towards +u; here it runs down the tube, so u = objective_x - x.
  const std::vector<optics::Lens> lenses{{0, tube.objective_focal},
                                         {tube.objective_x - EyepieceX(tube), tube.eyepiece_focal}};
  std::vector<std::vector<QPointF>> rays;
  for (double height : tube.heights) {
    const optics::Path path = optics::Trace(
        lenses, {{tube.objective_x - tube.enter_x, height}, 0.0}, tube.objective_x - tube.exit_x);
    std::vector<QPointF> ray;
    for (const optics::Point& point : path.points)
      ray.emplace_back(tube.objective_x - point.x, point.y);
    rays.push_back(std::move(ray));
  }
  return rays;
}

double FlatX(const Reflector& tube) { return tube.mirror_x + tube.focal - tube.focus_out; }

double EyepieceY(const Reflector& tube) { return tube.focus_out + tube.eyepiece_focal; }

double MirrorSurfaceX(const Reflector& tube, double y) {
  const double r = y / tube.radius;
  return tube.mirror_x + tube.mirror_depth * r * r;
}

std::vector<std::vector<QPointF>> Trace(const Reflector& tube) {
  const QPointF focus(tube.mirror_x + tube.focal, 0);
  const double flat_x = FlatX(tube);
  std::vector<std::vector<QPointF>> rays;
  for (double height : tube.heights) {
    // Down the tube to the main mirror, then back up aimed at its focus.
    const QPointF on_main(MirrorSurfaceX(tube, height), height);
    const QPointF towards = focus - on_main;
    // Where that line meets the flat mirror's line x - flat_x = y.
    const double s = (on_main.y() - on_main.x() + flat_x) / (towards.x() - towards.y());
    if (s <= 0 || s >= 1)
      throw std::invalid_argument(
          "the flat mirror must stand between the main mirror and its focus");
    const QPointF on_flat = on_main + s * towards;
    // The flat mirror swaps the x and y of the direction: the light now runs towards +y, aimed at
    // the folded focus (flat_x, focus_out). Across the side tube the tracer's axis is y and its
    // height x - flat_x.
    const double slope = (flat_x - on_flat.x()) / (tube.focus_out - on_flat.y());
    const optics::Path path =
        optics::Trace({{EyepieceY(tube), tube.eyepiece_focal}},
                      {{on_flat.y(), on_flat.x() - flat_x}, slope}, tube.exit_y);
    std::vector<QPointF> ray{QPointF(tube.enter_x, height), on_main};
    for (const optics::Point& point : path.points) ray.emplace_back(flat_x + point.y, point.x);
    rays.push_back(std::move(ray));
  }
  return rays;
}

}  // namespace tube_rays
