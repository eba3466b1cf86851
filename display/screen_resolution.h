#pragma once
// Switching the primary display's resolution, the one routine both programs share.
#include <cstdint>

struct ScreenSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

// Where the switched display stands on the desktop, which may span several outputs: its top-left
// corner in desktop pixels and its size.
struct ScreenArea {
  std::int32_t x = 0;
  std::int32_t y = 0;
  ScreenSize size;
  friend bool operator==(const ScreenArea&, const ScreenArea&) = default;
};

// Asks the platform to switch the primary display to width × height. Returns once the platform has
// answered; the answer is not examined, so a refused switch leaves the display as it was, silently.
void SetScreenResolution(std::uint16_t width, std::uint16_t height);

// The primary display's size in pixels at the moment of the call (never cached).
ScreenSize CurrentScreenSize();

// The switched display's place on the desktop at the moment of the call: a window centred on the
// lesson's display is centred in this area, whichever output it is and wherever it stands.
ScreenArea CurrentScreenArea();
