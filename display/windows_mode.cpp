#include <windows.h>

#include <cstddef>

#include "devmode_record.h"
#include "windows_mode.h"

// Our record must be the platform's DEVMODEA byte for byte, since it is passed in its place.
static_assert(sizeof(DevModeRecord) == sizeof(DEVMODEA));
static_assert(offsetof(DevModeRecord, dmSize) == offsetof(DEVMODEA, dmSize));
static_assert(offsetof(DevModeRecord, dmFields) == offsetof(DEVMODEA, dmFields));
static_assert(offsetof(DevModeRecord, dmBitsPerPel) == offsetof(DEVMODEA, dmBitsPerPel));
static_assert(offsetof(DevModeRecord, dmPelsWidth) == offsetof(DEVMODEA, dmPelsWidth));
static_assert(offsetof(DevModeRecord, dmPelsHeight) == offsetof(DEVMODEA, dmPelsHeight));
static_assert(offsetof(DevModeRecord, dmDisplayFrequency) ==
              offsetof(DEVMODEA, dmDisplayFrequency));
static_assert(kDmPelsWidth == DM_PELSWIDTH && kDmPelsHeight == DM_PELSHEIGHT);

namespace windows_display {

ScreenSize PrimarySize() { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

void RequestMode(std::uint16_t width, std::uint16_t height) {
  DevModeRecord record = DisplayModeRequest(width, height);
  // Flags 0: a dynamic change of the current mode, not stored in the registry, no test request.
  // The answer is not examined: a refused switch leaves the display as it was.
  static_cast<void>(ChangeDisplaySettingsA(reinterpret_cast<DEVMODEA*>(&record), 0));
}

}  // namespace windows_display
