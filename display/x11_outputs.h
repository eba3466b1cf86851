#pragma once
// The X11 backend's changes of RandR outputs: which output is the display, the modes that serve a
// size on it, and the change of its CRTC (with its mirrors and the outputs beside it) made in one
// step, undone where the server refuses part of it. Callers hold the server grab.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <memory>
#include <optional>
#include <vector>

#include "display_holders.h"
#include "mode_choice.h"
#include "screen_resolution.h"

namespace x11_display {

template <typename T, void (*Free)(T*)>
struct XFreer {
  void operator()(T* p) const { Free(p); }
};
using ResourcesPtr =
    std::unique_ptr<XRRScreenResources, XFreer<XRRScreenResources, XRRFreeScreenResources>>;
using OutputPtr = std::unique_ptr<XRROutputInfo, XFreer<XRROutputInfo, XRRFreeOutputInfo>>;
using CrtcPtr = std::unique_ptr<XRRCrtcInfo, XFreer<XRRCrtcInfo, XRRFreeCrtcInfo>>;

struct RandrVersion {
  int major = 0;
  int minor = 0;
  bool AtLeast(int want_major, int want_minor) const {
    return major > want_major || (major == want_major && minor >= want_minor);
  }
};

// The server's RandR state at the moment of the call.
struct Screen {
  Display* d = nullptr;
  Window root = None;
  RandrVersion version;
  ResourcesPtr res;
};

// The output the display size belongs to, lit by a CRTC that shows a mode.
struct LitOutput {
  RROutput id = None;
  OutputPtr info;
  CrtcPtr crtc;
};

// One CRTC's new setting in a change of the outputs: a mode at a rotation at a position, and, for
// a mirror that lacks the size, the scale at which its own mode covers `scaled_to` of the screen.
struct CrtcChange {
  RRCrtc crtc = None;
  const XRRModeInfo* mode = nullptr;
  Rotation rotation = RR_Rotate_0;
  int x = 0;
  int y = 0;
  std::optional<ScreenSize> scaled_to;
};

// Xwayland answers RandR requests for its own clients only; the real outputs belong to the Wayland
// compositor, so a mode set there would change nothing that the user sees.
bool IsXwayland(Display* d, XRRScreenResources* res);

// The server's RandR state now; nothing without RandR 1.2.
std::optional<Screen> OpenScreen(Display* d);

// The primary output where it is lit, else the first connected output that is lit.
std::optional<LitOutput> ChooseOutput(const Screen& s);

// Makes the changes and makes the screen exactly as large as the CRTCs then reach, in the order
// `xrandr` uses: CRTCs that would stick out of the new screen go dark, the screen takes its new
// size, then each CRTC takes its setting. A step the server refuses puts back what was already
// changed. The caller holds the server grab. Returns whether the change took.
bool Apply(const Screen& s, const std::vector<CrtcChange>& changes);

// The setting that serves width × height on a lit output (ChooseSetting), as a change of its CRTC.
std::optional<CrtcChange> ChangeFor(const Screen& s, const LitOutput& out, ScreenSize size,
                                    const std::optional<SettingBefore>& before);

// Switches the output noted at the first step, every output noted as its mirror, and moves those
// noted beside it, for `step`. The first step notes the outputs as they are now. A step the
// switched output cannot serve is refused for all of them.
void SwitchOutputs(const Screen& s, const DisplayStep& step, HolderRecord& record);

// The chosen output's place and size on the screen; without RandR (s null, or no output lit),
// the whole screen.
ScreenArea AreaOf(Display* d, const Screen* s);

// The chosen output's size (AreaOf).
ScreenSize SizeOf(Display* d, const Screen* s);

}  // namespace x11_display
