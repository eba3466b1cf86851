// The X11 backend: RandR on the primary output, else on the first connected output that has a CRTC,
// and, for the programs that hold the display together, on every output that mirrors it and every
// output beside it (x11_outputs.h). The session's record of holders is a property of the root
// window (x11_session.h), read and written under a server grab, which also keeps every other
// client out while the outputs are switched.
#include <X11/Xlib.h>

#include <optional>

#include "display_backend.h"
#include "mode_choice.h"
#include "x11_connection.h"
#include "x11_error_trap.h"
#include "x11_outputs.h"
#include "x11_session.h"

namespace x11_display {
namespace {

ScreenArea AreaOn(Display* d) {
  X11ErrorTrap trap(d);
  std::optional<Screen> s = OpenScreen(d);
  return AreaOf(d, s ? &*s : nullptr);
}

class X11Display final : public DisplayBackend {
 public:
  ScreenSize CurrentSize() override {
    // While the program holds the display its holder's connection answers, with no connection
    // set-up of its own (the window is centred on this size when first shown). The size comes
    // from RandR, asked afresh; only without RandR, when no program can change it, is it the
    // size that connection's set-up gave.
    return CurrentArea().size;
  }

  // The output switched, as the same connection sees it: the window is centred on it.
  ScreenArea CurrentArea() override {
    if (Display* held = HeldConnection()) return AreaOn(held);
    Connection connection;
    Display* d = connection.get();
    if (d == nullptr) return {};
    return AreaOn(d);
  }

  // A request of the program's own, outside the session's record: the primary output alone.
  void RequestSize(std::uint16_t width, std::uint16_t height) override {
    Connection connection;
    Display* d = connection.get();
    if (d == nullptr) return;
    X11ErrorTrap trap(d);
    std::optional<Screen> s = OpenScreen(d);
    if (!s || IsXwayland(d, s->res.get())) return;
    std::optional<LitOutput> out = ChooseOutput(*s);
    if (!out) return;
    const SettingBefore now{out->id,
                            {out->crtc->mode, static_cast<RotationBits>(out->crtc->rotation)},
                            out->crtc->width,
                            out->crtc->height};
    const std::optional<CrtcChange> change =
        ChangeFor(*s, *out, {width, height}, before_first_change_);
    if (!change) return;
    XGrabServer(d);
    // A refused change has already been undone inside Apply; there is nothing more to report.
    const bool took = Apply(*s, {*change});
    XUngrabServer(d);
    if (took && !before_first_change_) before_first_change_ = now;
  }

  std::unique_ptr<SessionMember> JoinSession() override { return x11_display::JoinSession(); }

 private:
  // The mode and rotation the output had before this process first changed it, so that the
  // restore, which names only the size saved then, brings both back.
  std::optional<SettingBefore> before_first_change_;
};

}  // namespace
}  // namespace x11_display

DisplayBackend& PlatformDisplayBackend() {
  static x11_display::X11Display backend;
  return backend;
}
