// The X11 backend: RandR on the primary output (else the first connected output with a CRTC).
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cmath>
#include <cstdlib>

#include "display_backend.h"

namespace {

// One connection per call: the program talks to the server only at start and at exit, and a
// fresh connection sees the server's current state without any cache of ours.
class Connection {
 public:
  Connection() : display_(std::getenv("DISPLAY") ? XOpenDisplay(nullptr) : nullptr) {}
  ~Connection() {
    if (display_) XCloseDisplay(display_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Display* get() const { return display_; }

 private:
  Display* display_;
};

struct Resources {
  explicit Resources(Display* d, Window root) : res(XRRGetScreenResourcesCurrent(d, root)) {}
  ~Resources() {
    if (res) XRRFreeScreenResources(res);
  }
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;
  XRRScreenResources* res;
};

bool HasRandr(Display* d) {
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  return XRRQueryExtension(d, &event_base, &error_base) && XRRQueryVersion(d, &major, &minor) &&
         (major > 1 || (major == 1 && minor >= 2));
}

// The output whose CRTC the program switches: the primary one, else the first connected output
// that is lit.
RROutput ChooseOutput(Display* d, Window root, XRRScreenResources* res) {
  RROutput primary = XRRGetOutputPrimary(d, root);
  for (int i = 0; i < res->noutput; ++i) {
    if (res->outputs[i] != primary) continue;
    XRROutputInfo* info = XRRGetOutputInfo(d, res, primary);
    const bool usable = info && info->connection == RR_Connected && info->crtc != None;
    if (info) XRRFreeOutputInfo(info);
    if (usable) return primary;
  }
  for (int i = 0; i < res->noutput; ++i) {
    XRROutputInfo* info = XRRGetOutputInfo(d, res, res->outputs[i]);
    const bool usable = info && info->connection == RR_Connected && info->crtc != None;
    if (info) XRRFreeOutputInfo(info);
    if (usable) return res->outputs[i];
  }
  return None;
}

const XRRModeInfo* FindModeInfo(XRRScreenResources* res, RRMode id) {
  for (int i = 0; i < res->nmode; ++i)
    if (res->modes[i].id == id) return &res->modes[i];
  return nullptr;
}

double RefreshRate(const XRRModeInfo& mode) {
  if (mode.hTotal == 0 || mode.vTotal == 0) return 0.0;
  double v_total = mode.vTotal;
  if (mode.modeFlags & RR_DoubleScan) v_total *= 2;
  if (mode.modeFlags & RR_Interlace) v_total /= 2;
  return static_cast<double>(mode.dotClock) / (mode.hTotal * v_total);
}

// Among the output's modes of exactly width × height: the one at the current refresh rate, else the
// preferred one, else the one with the highest rate.
RRMode ChooseMode(XRRScreenResources* res, XRROutputInfo* output, unsigned width, unsigned height,
                  double current_rate) {
  RRMode chosen = None;
  double chosen_rate = -1.0;
  bool chosen_preferred = false;
  for (int i = 0; i < output->nmode; ++i) {
    const XRRModeInfo* mode = FindModeInfo(res, output->modes[i]);
    if (!mode || mode->width != width || mode->height != height) continue;
    const double rate = RefreshRate(*mode);
    if (std::fabs(rate - current_rate) < 0.05) return mode->id;
    const bool preferred = i < output->npreferred;
    if (chosen == None || (preferred && !chosen_preferred) ||
        (preferred == chosen_preferred && rate > chosen_rate)) {
      chosen = mode->id;
      chosen_rate = rate;
      chosen_preferred = preferred;
    }
  }
  return chosen;
}

class X11Display final : public DisplayBackend {
 public:
  ScreenSize CurrentSize() override {
    Connection connection;
    Display* d = connection.get();
    if (!d) return {};
    Window root = DefaultRootWindow(d);
    if (!HasRandr(d)) return {DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d))};
    Resources resources(d, root);
    if (!resources.res) return {};
    RROutput output = ChooseOutput(d, root, resources.res);
    if (output == None)
      return {DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d))};
    XRROutputInfo* info = XRRGetOutputInfo(d, resources.res, output);
    ScreenSize size{DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d))};
    if (info) {
      if (XRRCrtcInfo* crtc = XRRGetCrtcInfo(d, resources.res, info->crtc)) {
        size = {static_cast<std::int32_t>(crtc->width), static_cast<std::int32_t>(crtc->height)};
        XRRFreeCrtcInfo(crtc);
      }
      XRRFreeOutputInfo(info);
    }
    return size;
  }

  void RequestSize(std::uint16_t width, std::uint16_t height) override {
    Connection connection;
    Display* d = connection.get();
    if (!d || !HasRandr(d)) return;
    Window root = DefaultRootWindow(d);
    Resources resources(d, root);
    if (!resources.res) return;
    RROutput output = ChooseOutput(d, root, resources.res);
    if (output == None) return;
    XRROutputInfo* info = XRRGetOutputInfo(d, resources.res, output);
    if (!info) return;
    XRRCrtcInfo* crtc = XRRGetCrtcInfo(d, resources.res, info->crtc);
    if (crtc) {
      const XRRModeInfo* current = FindModeInfo(resources.res, crtc->mode);
      const RRMode mode = ChooseMode(resources.res, info, width, height,
                                     current ? RefreshRate(*current) : 0.0);
      if (mode != None) Apply(d, root, resources.res, info->crtc, crtc, mode, output, width, height);
      XRRFreeCrtcInfo(crtc);
    }
    XRRFreeOutputInfo(info);
  }

 private:
  // Sets the CRTC and the screen size the way `xrandr --output O --mode WxH` does: the screen grows
  // before the CRTC takes a larger mode and shrinks after it takes a smaller one.
  static void Apply(Display* d, Window root, XRRScreenResources* res, RRCrtc crtc_id,
                    XRRCrtcInfo* crtc, RRMode mode, RROutput output, unsigned width,
                    unsigned height) {
    XGrabServer(d);
    const int screen = DefaultScreen(d);
    const int mm_per_px_w = DisplayWidth(d, screen) ? DisplayWidthMM(d, screen) : 0;
    const double dpi_w = mm_per_px_w ? DisplayWidth(d, screen) * 25.4 / mm_per_px_w : 96.0;
    const int mm_per_px_h = DisplayHeight(d, screen) ? DisplayHeightMM(d, screen) : 0;
    const double dpi_h = mm_per_px_h ? DisplayHeight(d, screen) * 25.4 / mm_per_px_h : 96.0;
    const int new_w = static_cast<int>(crtc->x + width);
    const int new_h = static_cast<int>(crtc->y + height);
    const int new_mm_w = static_cast<int>(new_w * 25.4 / dpi_w + 0.5);
    const int new_mm_h = static_cast<int>(new_h * 25.4 / dpi_h + 0.5);
    const bool grow = new_w > DisplayWidth(d, screen) || new_h > DisplayHeight(d, screen);
    if (grow) {
      // Taking the CRTC down first lets the screen change without the old mode sticking out.
      XRRSetCrtcConfig(d, res, crtc_id, CurrentTime, 0, 0, None, RR_Rotate_0, nullptr, 0);
      XRRSetScreenSize(d, root, new_w, new_h, new_mm_w, new_mm_h);
      XRRSetCrtcConfig(d, res, crtc_id, CurrentTime, crtc->x, crtc->y, mode, crtc->rotation,
                       &output, 1);
    } else {
      XRRSetCrtcConfig(d, res, crtc_id, CurrentTime, crtc->x, crtc->y, mode, crtc->rotation,
                       &output, 1);
      XRRSetScreenSize(d, root, new_w, new_h, new_mm_w, new_mm_h);
    }
    XUngrabServer(d);
    XSync(d, False);
  }
};

}  // namespace

DisplayBackend& PlatformDisplayBackend() {
  static X11Display backend;
  return backend;
}
