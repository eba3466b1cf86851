#pragma once
// Which of an output's modes serves a request for width × height (the X11 backend's choice, kept
// free of Xlib so that it can be checked on its own).
#include <cstdint>
#include <optional>
#include <span>

struct OfferedMode {
  std::uint64_t id = 0;
  unsigned width = 0;
  unsigned height = 0;
  double refresh_hz = 0.0;
  bool preferred = false;
};

// Refresh rates this close count as the same rate (60.00 and 60.004 Hz do, 60.00 and 59.94 do not).
inline constexpr double kSameRefreshHz = 0.05;

// Among the modes of exactly width × height: the one at current_refresh_hz, else the preferred one,
// else the one with the highest refresh rate; the first listed wins a tie. Nothing when no mode has
// that size.
std::optional<std::uint64_t> ChooseMode(std::span<const OfferedMode> modes, unsigned width,
                                        unsigned height, double current_refresh_hz);
