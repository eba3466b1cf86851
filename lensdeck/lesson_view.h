#pragma once
#include <string_view>

// What the lesson logic asks of the screen: four operations, no result read back.

enum class IndicatorColour { White, Lime };

class LessonView {
 public:
  virtual ~LessonView() = default;
  // Paints the indicator strip `Shape_<indicator>` (0 to 5).
  virtual void SetIndicatorColour(int indicator, IndicatorColour colour) = 0;
  // Puts a copy of the slide of holder `Image<holder>` (0 to 5) into the display area.
  virtual void ShowSlide(int holder) = 0;
  // Replaces the title line's text (UTF-8).
  virtual void SetTitle(std::string_view title) = 0;
  // Closes the window, which ends the program.
  virtual void CloseWindow() = 0;
};
