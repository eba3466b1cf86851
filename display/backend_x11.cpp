// The X11 backend: RandR on the primary output, else on the first connected output that has a CRTC.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "display_backend.h"
#include "mode_choice.h"
#include "x11_error_trap.h"

static_assert(kRotate0 == RR_Rotate_0 && kRotate90 == RR_Rotate_90 &&
              kRotate180 == RR_Rotate_180 && kRotate270 == RR_Rotate_270);

namespace {

template <typename T, void (*Free)(T*)>
struct XFreer {
  void operator()(T* p) const { Free(p); }
};
using ResourcesPtr =
    std::unique_ptr<XRRScreenResources, XFreer<XRRScreenResources, XRRFreeScreenResources>>;
using OutputPtr = std::unique_ptr<XRROutputInfo, XFreer<XRROutputInfo, XRRFreeOutputInfo>>;
using CrtcPtr = std::unique_ptr<XRRCrtcInfo, XFreer<XRRCrtcInfo, XRRFreeCrtcInfo>>;

// One connection per call: the programs talk to the server only at start and at exit, and a fresh
// connection sees the server's state as it is now, with nothing cached on our side.
class Connection {
 public:
  Connection() {
    const char* name = std::getenv("DISPLAY");
    if (name != nullptr && *name != '\0') display_ = XOpenDisplay(name);
  }
  ~Connection() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Display* get() const { return display_; }

 private:
  Display* display_ = nullptr;
};

struct RandrVersion {
  int major = 0;
  int minor = 0;
  bool AtLeast(int want_major, int want_minor) const {
    return major > want_major || (major == want_major && minor >= want_minor);
  }
};

std::optional<RandrVersion> QueryRandr(Display* d) {
  int event_base = 0, error_base = 0;
  RandrVersion version;
  if (!XRRQueryExtension(d, &event_base, &error_base) ||
      !XRRQueryVersion(d, &version.major, &version.minor) || !version.AtLeast(1, 2)) {
    return std::nullopt;
  }
  return version;
}

// Xwayland answers RandR requests for its own clients only; the real outputs belong to the Wayland
// compositor, so a mode set there would change nothing that the user sees.
bool IsXwayland(Display* d, XRRScreenResources* res) {
  int opcode = 0, event_base = 0, error_base = 0;
  if (XQueryExtension(d, "XWAYLAND", &opcode, &event_base, &error_base)) return true;
  for (int i = 0; i < res->noutput; ++i) {
    OutputPtr info(XRRGetOutputInfo(d, res, res->outputs[i]));
    if (info && std::strncmp(info->name, "XWAYLAND", 8) == 0) return true;
  }
  return false;
}

// The server's RandR state at the moment of the call.
struct Screen {
  Display* d = nullptr;
  Window root = None;
  RandrVersion version;
  ResourcesPtr res;
};

std::optional<Screen> OpenScreen(Display* d) {
  if (d == nullptr) return std::nullopt;
  const std::optional<RandrVersion> version = QueryRandr(d);
  if (!version) return std::nullopt;
  Screen screen{d, DefaultRootWindow(d), *version, nullptr};
  screen.res.reset(version->AtLeast(1, 3) ? XRRGetScreenResourcesCurrent(d, screen.root)
                                          : XRRGetScreenResources(d, screen.root));
  if (!screen.res) return std::nullopt;
  return screen;
}

// The output the display size belongs to, lit by a CRTC that shows a mode.
struct LitOutput {
  RROutput id = None;
  OutputPtr info;
  CrtcPtr crtc;
};

std::optional<LitOutput> Lit(const Screen& s, RROutput id) {
  LitOutput out{id, OutputPtr(XRRGetOutputInfo(s.d, s.res.get(), id)), nullptr};
  if (!out.info || out.info->connection != RR_Connected || out.info->crtc == None)
    return std::nullopt;
  out.crtc.reset(XRRGetCrtcInfo(s.d, s.res.get(), out.info->crtc));
  if (!out.crtc || out.crtc->mode == None) return std::nullopt;
  return out;
}

std::optional<LitOutput> ChooseOutput(const Screen& s) {
  if (s.version.AtLeast(1, 3)) {
    const RROutput primary = XRRGetOutputPrimary(s.d, s.root);
    if (primary != None) {
      if (std::optional<LitOutput> out = Lit(s, primary)) return out;
    }
  }
  for (int i = 0; i < s.res->noutput; ++i) {
    if (std::optional<LitOutput> out = Lit(s, s.res->outputs[i])) return out;
  }
  return std::nullopt;
}

const XRRModeInfo* FindMode(const XRRScreenResources& res, RRMode id) {
  for (int i = 0; i < res.nmode; ++i) {
    if (res.modes[i].id == id) return &res.modes[i];
  }
  return nullptr;
}

double RefreshHz(const XRRModeInfo& mode) {
  double v_total = mode.vTotal;
  if (mode.modeFlags & RR_DoubleScan) v_total *= 2;
  if (mode.modeFlags & RR_Interlace) v_total /= 2;
  if (mode.hTotal == 0 || v_total == 0) return 0.0;
  return static_cast<double>(mode.dotClock) / (mode.hTotal * v_total);
}

// How far right and down a CRTC reaches on the screen, given the mode it shows.
struct Extent {
  int right = 0;
  int bottom = 0;
};

Extent Reach(const XRRCrtcInfo& crtc, unsigned mode_width, unsigned mode_height,
             Rotation rotation) {
  const bool sideways = Sideways(rotation);
  return {crtc.x + static_cast<int>(sideways ? mode_height : mode_width),
          crtc.y + static_cast<int>(sideways ? mode_width : mode_height)};
}

// What a CRTC was set to before the request, for putting it back if the change fails half-way.
struct CrtcState {
  RRCrtc id = None;
  CrtcPtr info;
};

Status SetCrtc(const Screen& s, RRCrtc id, const XRRCrtcInfo& was) {
  return XRRSetCrtcConfig(s.d, s.res.get(), id, CurrentTime, was.x, was.y, was.mode, was.rotation,
                          was.outputs, was.noutput);
}

Status DisableCrtc(const Screen& s, RRCrtc id) {
  return XRRSetCrtcConfig(s.d, s.res.get(), id, CurrentTime, 0, 0, None, RR_Rotate_0, nullptr, 0);
}

// Shows `mode` at `rotation` on the output's CRTC and makes the screen exactly as large as the
// CRTCs then reach, in the order `xrandr --output O --mode WxH` uses: CRTCs that would stick out of
// the new screen go dark, the screen takes its new size, then the CRTC takes the mode. A step the
// server refuses puts back what was already changed. Returns whether the change took.
bool Apply(const Screen& s, const LitOutput& out, const XRRModeInfo& mode, Rotation rotation) {
  const int screen_number = DefaultScreen(s.d);
  const int old_width = DisplayWidth(s.d, screen_number);
  const int old_height = DisplayHeight(s.d, screen_number);
  const int old_width_mm = DisplayWidthMM(s.d, screen_number);
  const int old_height_mm = DisplayHeightMM(s.d, screen_number);

  std::vector<CrtcState> lit;
  Extent screen = Reach(*out.crtc, mode.width, mode.height, rotation);
  for (int i = 0; i < s.res->ncrtc; ++i) {
    const RRCrtc id = s.res->crtcs[i];
    CrtcPtr info(XRRGetCrtcInfo(s.d, s.res.get(), id));
    if (!info) return false;
    if (info->mode == None) continue;
    if (id != out.info->crtc) {
      screen.right = std::max(screen.right, static_cast<int>(info->x + info->width));
      screen.bottom = std::max(screen.bottom, static_cast<int>(info->y + info->height));
    }
    lit.push_back({id, std::move(info)});
  }

  int min_width = 0, min_height = 0, max_width = 0, max_height = 0;
  if (!XRRGetScreenSizeRange(s.d, s.root, &min_width, &min_height, &max_width, &max_height) ||
      screen.right < min_width || screen.bottom < min_height || screen.right > max_width ||
      screen.bottom > max_height) {
    return false;
  }

  // The physical size follows the pixel size at the screen's present density, as xrandr keeps it.
  int width_mm = old_width_mm, height_mm = old_height_mm;
  const bool resize = screen.right != old_width || screen.bottom != old_height;
  if (resize) {
    const double dpi = old_height_mm > 0 ? 25.4 * old_height / old_height_mm : 96.0;
    width_mm = static_cast<int>(25.4 * screen.right / dpi + 0.5);
    height_mm = static_cast<int>(25.4 * screen.bottom / dpi + 0.5);
  }

  X11ErrorTrap trap(s.d);
  XGrabServer(s.d);
  std::vector<const CrtcState*> darkened;
  bool ok = true;
  for (const CrtcState& crtc : lit) {
    if (static_cast<int>(crtc.info->x + crtc.info->width) <= screen.right &&
        static_cast<int>(crtc.info->y + crtc.info->height) <= screen.bottom) {
      continue;
    }
    if (DisableCrtc(s, crtc.id) != RRSetConfigSuccess) {
      ok = false;
      break;
    }
    darkened.push_back(&crtc);
  }
  if (ok && resize) {
    XRRSetScreenSize(s.d, s.root, screen.right, screen.bottom, width_mm, height_mm);
    ok = trap.AllSucceeded();
  }
  if (ok) {
    ok = XRRSetCrtcConfig(s.d, s.res.get(), out.info->crtc, CurrentTime, out.crtc->x, out.crtc->y,
                          mode.id, rotation, out.crtc->outputs,
                          out.crtc->noutput) == RRSetConfigSuccess &&
         trap.AllSucceeded();
  }
  if (!ok) {
    // Back to the configuration found: the old screen size, then every CRTC as it was.
    if (resize) XRRSetScreenSize(s.d, s.root, old_width, old_height, old_width_mm, old_height_mm);
    for (const CrtcState& crtc : lit) SetCrtc(s, crtc.id, *crtc.info);
  }
  XUngrabServer(s.d);
  return trap.AllSucceeded() && ok;
}

class X11Display final : public DisplayBackend {
 public:
  ScreenSize CurrentSize() override {
    Connection connection;
    Display* d = connection.get();
    if (d == nullptr) return {};
    X11ErrorTrap trap(d);
    if (std::optional<Screen> s = OpenScreen(d)) {
      if (std::optional<LitOutput> out = ChooseOutput(*s)) {
        return {static_cast<std::int32_t>(out->crtc->width),
                static_cast<std::int32_t>(out->crtc->height)};
      }
    }
    // Without RandR (or without a lit output) the screen is the display.
    return {DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d))};
  }

  void RequestSize(std::uint16_t width, std::uint16_t height) override {
    Connection connection;
    Display* d = connection.get();
    if (d == nullptr) return;
    X11ErrorTrap trap(d);
    std::optional<Screen> s = OpenScreen(d);
    if (!s || IsXwayland(d, s->res.get())) return;
    std::optional<LitOutput> out = ChooseOutput(*s);
    if (!out) return;

    std::vector<OfferedMode> offered;
    for (int i = 0; i < out->info->nmode; ++i) {
      if (const XRRModeInfo* mode = FindMode(*s->res, out->info->modes[i])) {
        offered.push_back({mode->id, mode->width, mode->height, RefreshHz(*mode),
                           i < out->info->npreferred});
      }
    }
    const XRRModeInfo* current = FindMode(*s->res, out->crtc->mode);
    const OutputSetting now{out->crtc->mode, out->crtc->rotation};
    const std::optional<OutputSetting> chosen =
        ChooseSetting(offered, width, height, out->id, now,
                      current != nullptr ? RefreshHz(*current) : 0.0, before_first_change_);
    if (!chosen) return;
    const XRRModeInfo* mode = FindMode(*s->res, static_cast<RRMode>(chosen->mode));
    if (mode == nullptr) return;
    // A refused change has already been undone inside Apply; there is nothing more to report.
    if (Apply(*s, *out, *mode, chosen->rotation) && !before_first_change_) {
      before_first_change_ =
          SettingBefore{out->id, now, out->crtc->width, out->crtc->height};
    }
  }

 private:
  // The mode and rotation the output had before this process first changed it, so that the
  // restore, which names only the size saved then, brings both back.
  std::optional<SettingBefore> before_first_change_;
};

}  // namespace

DisplayBackend& PlatformDisplayBackend() {
  static X11Display backend;
  return backend;
}
