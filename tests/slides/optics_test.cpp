// The thin-lens tracer behind the ray diagrams of the slides.
#include "optics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <stdexcept>

namespace {

using optics::Lens;
using optics::Point;
using optics::Ray;

// Where the line of `ray` crosses the axis.
double AxisCrossing(const Ray& ray) { return ray.start.x - ray.start.y / ray.slope; }

TEST(Optics, ParallelRayLeavesAConvergingLensThroughItsFocalPoint) {
  for (const double focal : {40.0, 150.0}) {
    for (const double height : {-20.0, 3.0, 12.5}) {
      const Lens lens{100, focal};
      const optics::Path path = optics::Trace({lens}, {{0, height}, 0}, 400);
      ASSERT_EQ(path.points.size(), 3u);
      EXPECT_DOUBLE_EQ(path.points[1].x, 100);
      EXPECT_DOUBLE_EQ(path.points[1].y, height);
      EXPECT_NEAR(optics::HeightAt(path.leaving, optics::ImageFocalPoint(lens).x), 0, 1e-12)
          << "f " << focal << ", h " << height;
      EXPECT_GT(optics::ImageFocalPoint(lens).x, lens.position);
    }
  }
}

TEST(Optics, ParallelRaySeemsToComeFromTheFrontFocalPointOfADivergingLens) {
  const Lens lens{100, -30};
  for (const double height : {-8.0, 5.0}) {
    const Ray leaving = optics::Trace({lens}, {{0, height}, 0}, 300).leaving;
    EXPECT_GT(leaving.slope * height, 0) << "the ray bends away from the axis";
    EXPECT_NEAR(AxisCrossing(leaving), 70, 1e-12);
  }
  EXPECT_DOUBLE_EQ(optics::ImageFocalPoint(lens).x, 70);
  EXPECT_DOUBLE_EQ(optics::ObjectFocalPoint(lens).x, 130);
}

TEST(Optics, RayThroughOrTowardsTheObjectFocalPointLeavesParallel) {
  for (const Lens lens : {Lens{0, 50}, Lens{0, -50}}) {
    const Point focus = optics::ObjectFocalPoint(lens);
    // A ray from (-200, 10) aimed at the object focal point.
    const Ray ray{{-200, 10}, (focus.y - 10) / (focus.x + 200)};
    EXPECT_NEAR(optics::Trace({lens}, ray, 100).leaving.slope, 0, 1e-12);
  }
}

TEST(Optics, TraceBendsOnlyAtTheLensesAheadOfTheRayAndBeforeItsEnd) {
  const std::vector<Lens> lenses{{0, 50}, {60, 20}, {200, 10}};
  const optics::Path path = optics::Trace(lenses, {{10, 4}, 0}, 150);
  ASSERT_EQ(path.points.size(), 3u);  // start, the lens at 60, end
  EXPECT_DOUBLE_EQ(path.points[1].x, 60);
  EXPECT_DOUBLE_EQ(path.leaving.slope, -4.0 / 20);
  EXPECT_DOUBLE_EQ(path.points[2].y, 4 - 90 * 4.0 / 20);
  EXPECT_THROW(optics::Trace({{60, 20}, {0, 50}}, {{-10, 1}, 0}, 100), std::invalid_argument);
  EXPECT_THROW(optics::Trace({{0, 0}}, {{-10, 1}, 0}, 100), std::invalid_argument);
}

TEST(Optics, ImageOfAPointFollowsTheLensEquation) {
  // A converging lens of f = 50 images a point 150 in front of it 75 behind it, half as high and
  // inverted; a diverging one of f = -50 makes an upright virtual image 37.5 in front of it.
  const auto real = optics::ImageOfPoint({{0, 50}}, {-150, 10});
  ASSERT_TRUE(real);
  EXPECT_NEAR(real->x, 75, 1e-9);
  EXPECT_NEAR(real->y, -5, 1e-9);
  const auto virtual_image = optics::ImageOfPoint({{0, -50}}, {-150, 10});
  ASSERT_TRUE(virtual_image);
  EXPECT_NEAR(virtual_image->x, -37.5, 1e-9);
  EXPECT_NEAR(virtual_image->y, 2.5, 1e-9);
  EXPECT_FALSE(optics::ImageOfPoint({{0, 50}}, {-50, 10})) << "an object in the focal plane";
}

// The two telescopes: an objective of focal length f1 and an eyepiece of f2 whose focal points
// meet.
struct Telescope {
  const char* name;
  double f1;
  double f2;
  bool upright;
};
void PrintTo(const Telescope& t, std::ostream* out) { *out << t.name; }

class AfocalTelescope : public testing::TestWithParam<Telescope> {
 protected:
  std::vector<Lens> Lenses() const {
    const Telescope& t = GetParam();
    return {{0, t.f1}, {t.f1 + t.f2, t.f2}};
  }
};

TEST_P(AfocalTelescope, MagnifiesAnglesByTheRatioOfFocalLengths) {
  const Telescope& t = GetParam();
  ASSERT_TRUE(optics::IsAfocal(Lenses()));
  const double magnification = optics::AngularMagnification(Lenses());
  EXPECT_NEAR(std::abs(magnification), t.f1 / std::abs(t.f2), 1e-12);
  // Every ray of a bundle at slope -0.05 leaves at the magnified slope, whatever its height.
  for (const double height : {-10.0, 0.0, 7.0}) {
    const Ray leaving = optics::Trace(Lenses(), {{-50, height}, -0.05}, 500).leaving;
    EXPECT_NEAR(leaving.slope, -0.05 * magnification, 1e-12);
  }
}

TEST_P(AfocalTelescope, ShowsTheImageUprightOrInverted) {
  const Telescope& t = GetParam();
  // Rays from the top of a distant object come down at a negative slope. An upright image leaves
  // the eyepiece coming down as well; an inverted one climbs.
  EXPECT_EQ(optics::AngularMagnification(Lenses()) > 0, t.upright);
  // A far but finite object above the axis: its final image lies above the axis when upright.
  const auto image = optics::ImageOfPoint(Lenses(), {-1e5, 500});
  ASSERT_TRUE(image);
  EXPECT_EQ(image->y > 0, t.upright) << "image height " << image->y;
}

INSTANTIATE_TEST_SUITE_P(Optics, AfocalTelescope,
                         testing::Values(Telescope{"Galilean", 150, -50, true},
                                         Telescope{"Galilean_strong", 400, -25, true},
                                         Telescope{"Keplerian", 150, 50, false},
                                         Telescope{"Keplerian_strong", 400, 25, false}),
                         [](const testing::TestParamInfo<Telescope>& info) {
                           return std::string(info.param.name);
                         });

TEST(Optics, KeplerianObjectiveFormsARealInvertedImageInTheCommonFocalPlane) {
  const std::vector<Lens> objective{{0, 150}};
  const auto image = optics::ImageOfDistantObject(objective, -0.1);
  ASSERT_TRUE(image);
  EXPECT_NEAR(image->x, 150, 1e-9);
  EXPECT_NEAR(image->y, -15, 1e-9);
  EXPECT_FALSE(optics::ImageOfDistantObject({{0, 150}, {200, 50}}, -0.1)) << "afocal pair";
  EXPECT_THROW(optics::AngularMagnification({{0, 150}, {180, 50}}), std::invalid_argument);
}

}  // namespace
