#pragma once
// Where the lesson window puts what the benchmarks look for or stand in for (client pixels), for
// the benchmark through X and the windows its child builds. A wrong figure makes a run fail, never
// pass unseen: nothing would match on the screen.
namespace lesson_layout {

inline constexpr int kSlideLeft = 11, kSlideTop = 68;
inline constexpr int kButtonTop = 698, kButtonWidth = 90, kButtonHeight = 25;
// The section buttons stand in section order from the left, one every 95 pixels.
inline constexpr int ButtonLeft(int section) { return 5 + 95 * section; }
inline constexpr int kTitleLeft = 24, kTitleTop = 22, kTitleWidth = 246, kTitleHeight = 27;

}  // namespace lesson_layout
