/*
 * Polls a probe against the screen until it matches or a deadline passes. A start is watched in
 * two stages: first for the mapped window, whose position then places the probe, then for its
 * pixels.
 */
#include "screen_wait.h"

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Between two reads of the screen: often enough to resolve a tenth of a millisecond, seldom
// enough not to keep the server from the program being measured.
constexpr useconds_t kPollMicroseconds = 100;

}  // namespace

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

std::optional<SeenOnScreen> WaitUntilShown(XScreen& screen, ChildProcess& child,
                                           const PixelProbe& probe, int width, int height) {
  // Counted from the child's start, so time spent before this call uses up part of the ten
  // seconds.
  const Clock::time_point deadline = child.started() + std::chrono::seconds(10);
  std::optional<MappedWindow> mapped;
  while (Clock::now() < deadline) {
    if (!mapped) {
      mapped = screen.Mapped();
      if (mapped && (mapped->width != width || mapped->height != height)) return std::nullopt;
    }
    if (mapped && probe.Matches(screen, mapped->left, mapped->top)) {
      const Clock::time_point seen = Clock::now();
      return SeenOnScreen{*mapped, MillisecondsBetween(child.started(), mapped->seen),
                          MillisecondsBetween(child.started(), seen)};
    }
    // Asked only after the probe, so a match in this pass counts even if the child has just ended.
    if (!child.Running()) return std::nullopt;
    usleep(kPollMicroseconds);
  }
  return std::nullopt;
}

std::optional<double> WaitUntilVisible(XScreen& screen, const PixelProbe& probe, int left, int top,
                                       Clock::time_point since) {
  // When `since` is already five seconds old, the result is nothing, without a look at the screen.
  const Clock::time_point deadline = since + std::chrono::seconds(5);
  while (Clock::now() < deadline) {
    if (probe.Matches(screen, left, top)) return MillisecondsBetween(since, Clock::now());
    usleep(kPollMicroseconds);
  }
  return std::nullopt;
}
