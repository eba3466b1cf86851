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
