/*
 * Turns button clicks and key presses into view calls, taking each section's slide and title from
 * kLessonSections.
 */
#include "lesson_sections.h"

void LessonSections::Clr_shp() {
  for (const LessonSection& section : kLessonSections)
    view_.SetIndicatorColour(section.index, IndicatorColour::White);
}

void LessonSections::Select(int index) {
  const LessonSection& section = kLessonSections.at(index);
  // Clearing has to precede the lime call, or the chosen strip would end white too.
  Clr_shp();
  view_.SetIndicatorColour(section.index, IndicatorColour::Lime);
  view_.ShowSlide(section.index);
  view_.SetTitle(section.title);
}

void LessonSections::FormKeyPress(const char& key) {
  if (key == kEscape) view_.CloseWindow();
}

void LessonSections::StartUp() {
  view_.ShowSlide(kLessonSections[0].index);
  view_.SetTitle(kLessonSections[0].title);
}
