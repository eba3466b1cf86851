/*
 * Picks modes from a list the caller supplies, keeping no state and touching no display. The
 * searches by size settle the width and height first, then leave the refresh rate to ChooseMode.
 * ChooseSetting tries the setting remembered from before, then the exact size, then a mode that
 * holds the window. ChooseFits goes on to the largest mode only when all of these fail.
 */
#include "mode_choice.h"

#include <cmath>
#include <vector>

std::optional<std::uint64_t> ChooseMode(std::span<const OfferedMode> modes, unsigned width,
                                        unsigned height, double current_refresh_hz) {
  const OfferedMode* chosen = nullptr;
  for (const OfferedMode& mode : modes) {
    if (mode.width != width || mode.height != height) continue;
    // Ends the search at once, even over a preferred mode seen earlier: at 59.94 Hz now, a listed
    // 59.94 beats a preferred 60.00, which is 0.06 away.
    if (std::fabs(mode.refresh_hz - current_refresh_hz) < kSameRefreshHz) return mode.id;
    // Preference outranks rate: a preferred 60 Hz mode stays ahead of a plain 144 Hz one. The rate
    // comparison is strict, so an equal later mode does not replace an earlier one.
    if (chosen == nullptr || (mode.preferred && !chosen->preferred) ||
        (mode.preferred == chosen->preferred && mode.refresh_hz > chosen->refresh_hz)) {
      chosen = &mode;
    }
  }
  if (chosen == nullptr) return std::nullopt;
  return chosen->id;
}

namespace {

// Among the modes `better` ranks first by size: the one that ChooseMode picks of that size.
template <typename Better>
std::optional<std::uint64_t> BestBySize(std::span<const OfferedMode> modes, double refresh_hz,
                                        Better better) {
  const OfferedMode* best = nullptr;
  for (const OfferedMode& mode : modes)
    if (best == nullptr || better(mode, *best)) best = &mode;
  if (best == nullptr) return std::nullopt;
  // Only the winner's size is used. ChooseMode goes through the whole list again, so the order of
  // equally large modes does not decide the rate.
  return ChooseMode(modes, best->width, best->height, refresh_hz);
}

std::uint64_t Area(const OfferedMode& mode) {
  // Widened before multiplying, so that the product of two large sides does not wrap.
  return static_cast<std::uint64_t>(mode.width) * mode.height;
}

}  // namespace

std::optional<std::uint64_t> ChooseHoldingMode(std::span<const OfferedMode> modes,
                                               unsigned least_width, unsigned least_height,
                                               double current_refresh_hz) {
  std::vector<OfferedMode> holding;
  for (const OfferedMode& mode : modes)
    if (mode.width >= least_width && mode.height >= least_height) holding.push_back(mode);
  // For a 1000 × 700 window, 1024 × 768 (786,432 pixels) goes before 1280 × 720 (921,600).
  return BestBySize(holding, current_refresh_hz, [](const OfferedMode& a, const OfferedMode& b) {
    return Area(a) < Area(b) || (Area(a) == Area(b) && a.width < b.width);
  });
}

std::optional<std::uint64_t> ChooseLargestMode(std::span<const OfferedMode> modes,
                                               double current_refresh_hz) {
  return BestBySize(modes, current_refresh_hz, [](const OfferedMode& a, const OfferedMode& b) {
    return Area(a) > Area(b) || (Area(a) == Area(b) && a.width > b.width);
  });
}

ScaledArea ScaledToHold(unsigned mode_width, unsigned mode_height, unsigned width,
                        unsigned height) {
  // The divisions below need both sides nonzero.
  if (mode_width == 0 || mode_height == 0) return {width, height};
  // Compared as width * mode_height against height * mode_width, so that no rounding decides
  // which ratio is the larger.
  const std::uint64_t across = static_cast<std::uint64_t>(width) * mode_height;
  const std::uint64_t down = static_cast<std::uint64_t>(height) * mode_width;
  if (across >= down) {
    // Scaled by width / mode_width: the width is exact, the height rounded up.
    return {width, static_cast<unsigned>((across + mode_width - 1) / mode_width)};
  }
  // 1024 × 768 on a 1920 × 1080 mode: across is 1,105,920 and down 1,474,560, so the height is
  // exact and the width 1365.33 becomes 1366.
  return {static_cast<unsigned>((down + mode_height - 1) / mode_height), height};
}

std::optional<OutputSetting> ChooseSetting(std::span<const OfferedMode> modes, unsigned width,
                                           unsigned height, std::uint64_t output, OutputSetting now,
                                           double current_refresh_hz,
                                           const std::optional<SettingBefore>& before,
                                           unsigned least_width, unsigned least_height) {
  // The restore: the saved size is the one shown before the switch, turned if the output was on
  // its side, so it names the mode and the rotation found then, not a mode of that size.
  if (before && before->output == output && before->shown_width == width &&
      before->shown_height == height) {
    // The saved mode must still be offered; if it is gone, the request is served like any other.
    for (const OfferedMode& mode : modes)
      if (mode.id == before->setting.mode) return before->setting;
  }
  std::optional<std::uint64_t> mode = ChooseMode(modes, width, height, current_refresh_hz);
  if (!mode && least_width > 0 && least_height > 0) {
    // A mode on its side shows its height across.
    const bool sideways = Sideways(now.rotation);
    // On a sideways output an 800 × 600 window needs a mode at least 600 wide and 800 high.
    mode = ChooseHoldingMode(modes, sideways ? least_height : least_width,
                             sideways ? least_width : least_height, current_refresh_hz);
  }
  if (!mode) return std::nullopt;
  return OutputSetting{*mode, now.rotation};
}

std::vector<FitChoice> ChooseFits(std::span<const OfferedMode> modes, unsigned width,
                                  unsigned height, std::uint64_t output, OutputSetting now,
                                  double current_refresh_hz,
                                  const std::optional<SettingBefore>& before, unsigned least_width,
                                  unsigned least_height, bool can_scale) {
  if (const std::optional<OutputSetting> setting =
          ChooseSetting(modes, width, height, output, now, current_refresh_hz, before, least_width,
                        least_height)) {
    return {{*setting, std::nullopt}};
  }
  if (least_width == 0 || least_height == 0) return {};
  const std::optional<std::uint64_t> largest = ChooseLargestMode(modes, current_refresh_hz);
  if (!largest) return {};
  const OutputSetting plain{*largest, now.rotation};
  std::vector<FitChoice> fits;
  if (can_scale && !Sideways(now.rotation)) {
    // ChooseLargestMode gives only an id, so the mode is looked up again for its size.
    for (const OfferedMode& mode : modes) {
      if (mode.id != *largest) continue;
      fits.push_back({plain, ScaledToHold(mode.width, mode.height, width, height)});
      break;
    }
  }
  // Same setting as the scaled entry, so a caller that is refused the scaling can still fall back
  // on it.
  fits.push_back({plain, std::nullopt});
  return fits;
}
