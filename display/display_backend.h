#pragma once
// The platform side of the resolution switch: one implementation per platform, chosen at build,
// plus a recording one that tests put in its place.
#include <cstdint>
#include <memory>

#include "display_session.h"
#include "screen_resolution.h"

class DisplayBackend {
 public:
  virtual ~DisplayBackend() = default;
  // The primary display's size, asked afresh on every call.
  virtual ScreenSize CurrentSize() = 0;
  // Where that display stands on the desktop; at its top-left corner where the platform puts the
  // primary display there (Windows) or keeps one display only.
  virtual ScreenArea CurrentArea() { return {0, 0, CurrentSize()}; }
  // Requests width × height; a request the platform refuses changes nothing and reports nothing.
  virtual void RequestSize(std::uint16_t width, std::uint16_t height) = 0;
  // Makes this program a member of the session that shares the display (display_session.h), so
  // that the programs holding it coordinate; nothing where the platform keeps no such record.
  virtual std::unique_ptr<SessionMember> JoinSession() { return nullptr; }
};

// The backend of the platform this program was built for (X11/RandR or Windows).
DisplayBackend& PlatformDisplayBackend();

// Routes SetScreenResolution and CurrentScreenSize to `backend`; nullptr restores the platform's.
void UseDisplayBackend(DisplayBackend* backend);
DisplayBackend& ActiveDisplayBackend();
