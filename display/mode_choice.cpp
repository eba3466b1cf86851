#include "mode_choice.h"

#include <cmath>

std::optional<std::uint64_t> ChooseMode(std::span<const OfferedMode> modes, unsigned width,
                                        unsigned height, double current_refresh_hz) {
  const OfferedMode* chosen = nullptr;
  for (const OfferedMode& mode : modes) {
    if (mode.width != width || mode.height != height) continue;
    if (std::fabs(mode.refresh_hz - current_refresh_hz) < kSameRefreshHz) return mode.id;
    if (chosen == nullptr || (mode.preferred && !chosen->preferred) ||
        (mode.preferred == chosen->preferred && mode.refresh_hz > chosen->refresh_hz)) {
      chosen = &mode;
    }
  }
  if (chosen == nullptr) return std::nullopt;
  return chosen->id;
}

std::optional<OutputSetting> ChooseSetting(std::span<const OfferedMode> modes, unsigned width,
                                           unsigned height, std::uint64_t output,
                                           OutputSetting now, double current_refresh_hz,
                                           const std::optional<SettingBefore>& before) {
  // The restore: the saved size is the one shown before the switch, turned if the output was on
  // its side, so it names the mode and the rotation found then, not a mode of that size.
  if (before && before->output == output && before->shown_width == width &&
      before->shown_height == height) {
    for (const OfferedMode& mode : modes)
      if (mode.id == before->setting.mode) return before->setting;
  }
  const std::optional<std::uint64_t> mode = ChooseMode(modes, width, height, current_refresh_hz);
  if (!mode) return std::nullopt;
  return OutputSetting{*mode, now.rotation};
}
