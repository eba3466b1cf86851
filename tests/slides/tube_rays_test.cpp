// The light paths of the tilted-tube diagrams: lenses and mirrors send every ray where the
// optics say, whatever the tube's proportions.
#include "tube_rays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

constexpr double kTolerance = 1e-9;

// The signed distance of `point` from the line through a and b, times |b - a|.
double Cross(const QPointF& a, const QPointF& b, const QPointF& point) {
  return (b.x() - a.x()) * (point.y() - a.y()) - (b.y() - a.y()) * (point.x() - a.x());
}

QPointF Direction(const QPointF& from, const QPointF& to) {
  const QPointF d = to - from;
  return d / std::hypot(d.x(), d.y());
}

class RefractorTube : public testing::TestWithParam<tube_rays::Refractor> {};

TEST_P(RefractorTube, ParallelLightCrossesAtTheFocusAndLeavesParallelInverted) {
  const tube_rays::Refractor tube = GetParam();
  const double focus_x = tube.objective_x - tube.objective_focal;
  const auto rays = tube_rays::Trace(tube);
  ASSERT_EQ(rays.size(), tube.heights.size());
  for (std::size_t i = 0; i < rays.size(); ++i) {
    const auto& ray = rays[i];
    const double h = tube.heights[i];
    ASSERT_EQ(ray.size(), 4u);
    EXPECT_NEAR(ray[0].x(), tube.enter_x, kTolerance);
    EXPECT_NEAR(ray[1].x(), tube.objective_x, kTolerance);
    EXPECT_NEAR(ray[1].y(), h, kTolerance);
    EXPECT_NEAR(ray[2].x(), tube_rays::EyepieceX(tube), kTolerance);
    EXPECT_NEAR(ray[3].x(), tube.exit_x, kTolerance);
    // Between the lenses the ray passes through the shared focus on the axis.
    EXPECT_NEAR(Cross(ray[1], ray[2], QPointF(focus_x, 0)), 0, 1e-6);
    // It leaves parallel to the axis, on the other side of it, narrowed by f2 / f1.
    EXPECT_NEAR(ray[3].y(), ray[2].y(), kTolerance);
    EXPECT_NEAR(ray[3].y(), -h * tube.eyepiece_focal / tube.objective_focal, kTolerance);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Proportions, RefractorTube,
    testing::Values(tube_rays::Refractor{318, 236, 62, 420, -30, {-30, -15, 15, 30}},
                    tube_rays::Refractor{200, 150, 20, 260, -40, {-12, 5, 40}}),
    [](const auto& info) { return "Tube" + std::to_string(info.index); });

class ReflectorTube : public testing::TestWithParam<tube_rays::Reflector> {};

TEST_P(ReflectorTube, MainMirrorAimsAtTheFocusAndTheFlatSendsItOutThroughTheEyepiece) {
  const tube_rays::Reflector tube = GetParam();
  const QPointF focus(tube.mirror_x + tube.focal, 0);
  const double flat_x = tube_rays::FlatX(tube);
  const QPointF folded_focus(flat_x, tube.focus_out);
  const auto rays = tube_rays::Trace(tube);
  ASSERT_EQ(rays.size(), tube.heights.size());
  for (std::size_t i = 0; i < rays.size(); ++i) {
    const auto& ray = rays[i];
    const double h = tube.heights[i];
    ASSERT_EQ(ray.size(), 5u);
    // In along the axis to the drawn surface of the main mirror.
    EXPECT_EQ(ray[0], QPointF(tube.enter_x, h));
    EXPECT_NEAR(ray[1].y(), h, kTolerance);
    EXPECT_NEAR(ray[1].x(), tube_rays::MirrorSurfaceX(tube, h), kTolerance);
    // Back up towards the focus, caught by the flat mirror inside the tube before reaching it.
    EXPECT_NEAR(Cross(ray[1], ray[2], focus), 0, 1e-6);
    EXPECT_NEAR(ray[2].x() - flat_x, ray[2].y(), kTolerance);
    EXPECT_LT(ray[2].x(), focus.x());
    EXPECT_LT(std::abs(ray[2].y()), tube.radius);
    // The 45-degree mirror swaps the direction's components: angle in equals angle out.
    const QPointF in = Direction(ray[1], ray[2]);
    const QPointF out = Direction(ray[2], ray[3]);
    EXPECT_NEAR(out.x(), in.y(), 1e-9);
    EXPECT_NEAR(out.y(), in.x(), 1e-9);
    // Out through the side towards the folded focus, past it to the eyepiece, then parallel.
    EXPECT_NEAR(Cross(ray[2], ray[3], folded_focus), 0, 1e-6);
    EXPECT_NEAR(ray[3].y(), tube_rays::EyepieceY(tube), kTolerance);
    EXPECT_GT(ray[3].y(), tube.radius);
    EXPECT_NEAR(ray[4].y(), tube.exit_y, kTolerance);
    EXPECT_NEAR(ray[4].x(), ray[3].x(), kTolerance);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Proportions, ReflectorTube,
    testing::Values(tube_rays::Reflector{10, 6, 40, 318, 62, 40, 470, 124, {-30, -16, 16, 30}},
                    tube_rays::Reflector{0, 0, 30, 200, 45, 25, 300, 90, {-25, 10, 20}}),
    [](const auto& info) { return "Tube" + std::to_string(info.index); });

TEST(ReflectorTube, FlatMirrorBeyondTheFocusIsRefused) {
  // focus_out < 0 would put the flat mirror past the focus, where the light already diverges.
  const tube_rays::Reflector tube{10, 0, 40, 200, -30, 20, 300, 100, {20}};
  EXPECT_THROW(tube_rays::Trace(tube), std::invalid_argument);
}

}  // namespace
