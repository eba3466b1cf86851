#pragma once
#include <string_view>

// What the lesson logic asks of the screen: four operations, no result read back. Sections are
// numbered as in kLessonSections.

enum class IndicatorColour { White, Lime };

class LessonView {
 public:
  virtual ~LessonView() = default;
  // Paints the indicator strip of `section`.
  virtual void SetIndicatorColour(int section, IndicatorColour colour) = 0;
  // Puts a copy of the held slide of `section` into the display area.
  virtual void ShowSlide(int section) = 0;
  // Replaces the title line's text (UTF-8).
  virtual void SetTitle(std::string_view title) = 0;
  // Closes the window, which ends the program.
  virtual void CloseWindow() = 0;
};
