/*
 * Looks up a section's drawing function by index in a constant table and returns the image that
 * function draws.
 */
#include "slides.h"

#include <iterator>
#include <stdexcept>
#include <string>

#include "lesson_sections.h"

namespace {

// Each section's slide, in the order of kLessonSections.
constexpr QImage (*kDrawings[])() = {DrawSlideRefractor,     DrawSlideGalilean,
                                     DrawSlideKeplerian,     DrawSlideExample,
                                     DrawSlideMagnification, DrawSlideReflector};
// This compares counts only: two swapped entries would still compile and exchange their sections'
// slides.
static_assert(std::size(kDrawings) == kLessonSections.size(), "one drawing a section");

}  // namespace

QImage DrawSlide(int section) {
  if (section < 0 || section >= kSectionCount)
    throw std::out_of_range("no section " + std::to_string(section));
  return kDrawings[section]();
}
