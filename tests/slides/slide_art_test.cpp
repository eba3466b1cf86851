// The slides about the two kinds of refractor: size, repeatability and the colours of their text.
#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <memory>

#include "lesson_sections.h"
#include "slide_style.h"
#include "slides.h"

namespace {

// The text face needs a running application.
class GuiEnvironment : public testing::Environment {
 public:
  void SetUp() override { app_ = std::make_unique<QGuiApplication>(argc_, argv_); }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[16] = "slide_art_test";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};
[[maybe_unused]] testing::Environment* const kGui =
    testing::AddGlobalTestEnvironment(new GuiEnvironment);

// The darkest grey pixel (r = g = b) inside `area` and how many pixels are close to the key red.
struct Inks {
  int darkest_grey = 255;
  int key_red = 0;
};
Inks InksIn(const QImage& image, const QRect& area) {
  Inks inks;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() == c.green() && c.green() == c.blue())
        inks.darkest_grey = std::min(inks.darkest_grey, c.red());
      if (std::abs(c.red() - 0xC0) <= 6 && std::abs(c.green() - 0x28) <= 6 &&
          std::abs(c.blue() - 0x2F) <= 6)
        ++inks.key_red;
    }
  return inks;
}

TEST(Slides, AreFullSizeAndComeOutTheSameEveryTime) {
  for (int index = 0; index < kSectionCount; ++index) {
    const QImage first = DrawSlide(index);
    EXPECT_EQ(first.size(), QSize(kSlideWidth, kSlideHeight)) << "slide " << index;
    EXPECT_TRUE(first == DrawSlide(index)) << "slide " << index << " differs between runs";
  }
}

TEST(RefractorSlides, SetTheirTextInMediumGreyWithTheKeyWordRed) {
  // The paragraph of slide 1 (upper left) and that of slide 2 (beside the portrait), and on
  // slide 2 the line with "refractus" in red.
  const QImage galilean = DrawSlide(1);
  const Inks paragraph1 = InksIn(galilean, QRect(28, 20, 400, 160));
  EXPECT_GE(paragraph1.darkest_grey, 0x77);
  EXPECT_LE(paragraph1.darkest_grey, 0x81);
  EXPECT_EQ(paragraph1.key_red, 0);

  const QImage keplerian = DrawSlide(2);
  const Inks paragraph2 = InksIn(keplerian, QRect(258, 110, 760, 110));
  EXPECT_GE(paragraph2.darkest_grey, 0x77);
  EXPECT_LE(paragraph2.darkest_grey, 0x81);
  EXPECT_EQ(paragraph2.key_red, 0);
  const Inks origin = InksIn(keplerian, QRect(258, 68, 300, 24));
  EXPECT_GT(origin.key_red, 20) << "\"refractus\" is red";
}

}  // namespace
