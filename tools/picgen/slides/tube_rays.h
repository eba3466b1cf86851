#pragma once
// The light paths of the two tilted-tube diagrams, in the tube's own coordinates: x runs along
// the tube from its lower end, y across it. Light arrives from +x, parallel to the axis.
#include <QPointF>
#include <vector>

namespace tube_rays {

// A refractor: the objective at the upper end, the eyepiece one focal length behind their shared
// focus, so that the light leaves the eyepiece parallel again, inverted and narrowed.
struct Refractor {
  double objective_x = 0;
  double objective_focal = 0;
  double eyepiece_focal = 0;
  double enter_x = 0;           // where the drawn rays start, beyond the objective
  double exit_x = 0;            // where they end, beyond the eyepiece
  std::vector<double> heights;  // of the arriving rays
};
double EyepieceX(const Refractor& tube);
// One polyline a ray: start, objective, eyepiece, end.
std::vector<std::vector<QPointF>> Trace(const Refractor& tube);

// A reflector of the kind with a flat diagonal mirror: the concave main mirror at the lower end
// turns the light back towards its focus; the flat mirror at 45 degrees crosses the axis before
// that focus and sends the light out through the side (+y), where the focus falls `focus_out`
// from the axis and the eyepiece stands one focal length beyond it.
struct Reflector {
  double mirror_x = 0;      // the main mirror's vertex
  double mirror_depth = 0;  // how far its rim stands in front of the vertex, at y = ±radius
  double radius = 0;        // of the tube
  double focal = 0;         // of the main mirror: its focus is (mirror_x + focal, 0)
  double focus_out = 0;
  double eyepiece_focal = 0;
  double enter_x = 0;
  double exit_y = 0;  // where the rays end past the eyepiece
  std::vector<double> heights;
};
double FlatX(const Reflector& tube);  // where the flat mirror crosses the axis
double EyepieceY(const Reflector& tube);
// The x of the main mirror's surface at height y.
double MirrorSurfaceX(const Reflector& tube, double y);
// One polyline a ray: start, main mirror, flat mirror, eyepiece, end.
std::vector<std::vector<QPointF>> Trace(const Reflector& tube);

}  // namespace tube_rays
