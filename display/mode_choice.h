#pragma once
// Which of an output's modes, and which rotation, serve a request for width × height (the X11
// backend's choice, kept free of Xlib so that it can be checked on its own).
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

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

// Where no mode has the size asked for: the smallest mode at least least_width × least_height, the
// whole window that asked for the size (the least area first, then the narrower); among modes of
// that size the rate as ChooseMode picks it. Nothing when no mode is that large.
std::optional<std::uint64_t> ChooseHoldingMode(std::span<const OfferedMode> modes,
                                               unsigned least_width, unsigned least_height,
                                               double current_refresh_hz);

// The largest mode (by area, then the wider), the rate as ChooseMode picks it.
std::optional<std::uint64_t> ChooseLargestMode(std::span<const OfferedMode> modes,
                                               double current_refresh_hz);

// The part of the screen that a mode_width × mode_height mode shows when it is scaled evenly, its
// aspect kept, so that width × height fits in it whole: the mode's size times the larger of the
// two ratios, in whole pixels rounded up.
struct ScaledArea {
  unsigned width = 0;
  unsigned height = 0;
  friend bool operator==(const ScaledArea&, const ScaledArea&) = default;
};
ScaledArea ScaledToHold(unsigned mode_width, unsigned mode_height, unsigned width, unsigned height);

// A CRTC's rotation and reflection, bit for bit as RandR encodes them.
using RotationBits = std::uint16_t;
inline constexpr RotationBits kRotate0 = 1;
inline constexpr RotationBits kRotate90 = 2;
inline constexpr RotationBits kRotate180 = 4;
inline constexpr RotationBits kRotate270 = 8;

// Whether the rotation turns the mode on its side, so that the screen shows it height × width.
constexpr bool Sideways(RotationBits rotation) {
  return (rotation & (kRotate90 | kRotate270)) != 0;
}

// What an output shows: a mode at a rotation.
struct OutputSetting {
  std::uint64_t mode = 0;
  RotationBits rotation = kRotate0;
  friend bool operator==(const OutputSetting&, const OutputSetting&) = default;
};

// An output's setting as it was before the first change the program made, and the size it
// showed then (the mode's size, turned when sideways): the size the program saved at start.
struct SettingBefore {
  std::uint64_t output = 0;
  OutputSetting setting;
  unsigned shown_width = 0;
  unsigned shown_height = 0;
};

// The setting that serves a request for width × height on `output`, whose setting is `now`
// (refreshing at current_refresh_hz). A request for the size the output showed before the first
// change brings back that mode and that rotation; any other request takes a mode of exactly
// width × height by ChooseMode and keeps the rotation, or where there is none and the request names
// the window it is for (least_width × least_height, not zero), the smallest mode that holds that
// window as the output shows it (ChooseHoldingMode). Nothing when no mode serves.
std::optional<OutputSetting> ChooseSetting(std::span<const OfferedMode> modes, unsigned width,
                                           unsigned height, std::uint64_t output, OutputSetting now,
                                           double current_refresh_hz,
                                           const std::optional<SettingBefore>& before,
                                           unsigned least_width = 0, unsigned least_height = 0);

// One way for an output to serve a request: a setting and, where it is scaled, the part of the
// screen it then shows.
struct FitChoice {
  OutputSetting setting;
  std::optional<ScaledArea> scaled_to;
  friend bool operator==(const FitChoice&, const FitChoice&) = default;
};

// The ways to serve width × height for a window of least_width × least_height on `output`, the best
// first, each tried when the platform refuses the one before: ChooseSetting's setting; where there
// is none and a window is named, the size scaled evenly into the largest mode (ScaledToHold) where
// the output can be scaled (can_scale, and not on its side), then that largest mode as it is, the
// window cut. Empty when nothing serves.
std::vector<FitChoice> ChooseFits(std::span<const OfferedMode> modes, unsigned width,
                                  unsigned height, std::uint64_t output, OutputSetting now,
                                  double current_refresh_hz,
                                  const std::optional<SettingBefore>& before, unsigned least_width,
                                  unsigned least_height, bool can_scale);
