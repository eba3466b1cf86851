#pragma once
// The size of each program's window, for the windows the benchmarks build in its place: the
// lesson window 1077 client pixels wide and 780 high with its frame, the exercise window
// 884 × 562. The benchmarks run without a window manager, where no frame adds to a height.
struct WindowSize {
  int width, height;
};

inline constexpr WindowSize kLessonWindow{1077, 780};
inline constexpr WindowSize kExerciseWindow{884, 562};
