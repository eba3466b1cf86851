#pragma once
// Waiting, by polling the screen, until what a program should show is really there.
#include <chrono>
#include <optional>

#include "child_process.h"
#include "pixel_probe.h"
#include "x_screen.h"

struct SeenOnScreen {
  MappedWindow window;
  double mapped_ms = 0;   // from the process's start until its window was mapped
  double visible_ms = 0;  // from the process's start until `probe` matched
};

// Watches the first top-level window `child` maps until `probe` matches it. Nothing when the child
// ends first, when the window is not `width` x `height`, or after ten seconds. Call
// screen.ForgetMaps() before starting the child.
std::optional<SeenOnScreen> WaitUntilShown(XScreen& screen, ChildProcess& child,
                                           const PixelProbe& probe, int width, int height);

// Milliseconds from `since` until `probe` matches with the window's corner at (left, top);
// nothing after five seconds.
std::optional<double> WaitUntilVisible(XScreen& screen, const PixelProbe& probe, int left, int top,
                                       std::chrono::steady_clock::time_point since);

double MillisecondsBetween(std::chrono::steady_clock::time_point from,
                           std::chrono::steady_clock::time_point to);
