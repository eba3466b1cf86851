/*
 * Forwards each call to whichever display backend is active at that moment, keeping nothing
 * between calls.
 */
#include "screen_resolution.h"

#include "display_backend.h"

void SetScreenResolution(std::uint16_t width, std::uint16_t height) {
  ActiveDisplayBackend().RequestSize(width, height);
}

ScreenSize CurrentScreenSize() { return ActiveDisplayBackend().CurrentSize(); }

ScreenArea CurrentScreenArea() { return ActiveDisplayBackend().CurrentArea(); }
