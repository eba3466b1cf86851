#pragma once
// Where the lesson window puts what the benchmarks look for or stand in for (client pixels), for
// the benchmark through X and the windows its child builds. A wrong figure makes a run fail, never
// pass unseen: nothing would match on the screen.
#include <array>

namespace lesson_layout {

inline constexpr int kSlideLeft = 11, kSlideTop = 68;
inline constexpr int kButtonTop = 698, kButtonWidth = 90, kButtonHeight = 25;
// The left edge of each section's button, by section (slide) number.
inline constexpr std::array<int, 6> kButtonLeft = {5, 100, 195, 290, 385, 480};
inline constexpr int kTitleLeft = 24, kTitleTop = 22, kTitleWidth = 246, kTitleHeight = 27;

}  // namespace lesson_layout
