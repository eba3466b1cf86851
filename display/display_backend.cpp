/*
 * Hands out the backend set through UseDisplayBackend while there is one, otherwise the platform's
 * own.
 */
#include "display_backend.h"

namespace {
DisplayBackend* override_backend = nullptr;
}  // namespace

void UseDisplayBackend(DisplayBackend* backend) { override_backend = backend; }

DisplayBackend& ActiveDisplayBackend() {
  return override_backend != nullptr ? *override_backend : PlatformDisplayBackend();
}
