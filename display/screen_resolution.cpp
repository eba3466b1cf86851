#include "screen_resolution.h"

#include "display_backend.h"

namespace {
DisplayBackend* override_backend = nullptr;
}  // namespace

void UseDisplayBackend(DisplayBackend* backend) { override_backend = backend; }

DisplayBackend& ActiveDisplayBackend() {
  return override_backend != nullptr ? *override_backend : PlatformDisplayBackend();
}

void SetScreenResolution(std::uint16_t width, std::uint16_t height) {
  ActiveDisplayBackend().RequestSize(width, height);
}

ScreenSize CurrentScreenSize() { return ActiveDisplayBackend().CurrentSize(); }

ScreenArea CurrentScreenArea() { return ActiveDisplayBackend().CurrentArea(); }
