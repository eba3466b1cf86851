#pragma once
// The Windows backend's display mode, through user32 on the default display: the primary
// display's size, and a request for another.
#include <cstdint>

#include "screen_resolution.h"

namespace windows_display {

ScreenSize PrimarySize();

// Asks for width × height as a dynamic change of the current mode, not stored in the registry. The
// answer is not examined: a refused switch leaves the display as it was.
void RequestMode(std::uint16_t width, std::uint16_t height);

}  // namespace windows_display
