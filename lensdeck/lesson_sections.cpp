/*
 * Turns section choices and typed characters into ordered calls on the view.
 */
#include "lesson_sections.h"

void LessonSections::ClearIndicators() {
  for (int section = 0; section < kSectionCount; ++section)
    view_.SetIndicatorColour(section, IndicatorColour::White);
}

void LessonSections::SelectSection(int section) {
  // The lookup comes first: at() throws for a section outside 0 to 5 before any indicator has
  // changed.
  const LessonSection& shown = kLessonSections.at(static_cast<std::size_t>(section));
  ClearIndicators();
  view_.SetIndicatorColour(section, IndicatorColour::Lime);
  view_.ShowSlide(section);
  view_.SetTitle(shown.title);
}

void LessonSections::CloseOnEscape(char typed) {
  if (typed == kEscape) view_.CloseWindow();
}

void LessonSections::ShowFirstSection() {
  view_.ShowSlide(0);
  view_.SetTitle(kLessonSections[0].title);
}
