// The Windows backend: user32's display settings on the default display (windows_mode.h), and the
// session's record of holders in the user's registry (windows_session.h).
#include <memory>

#include "display_backend.h"
#include "windows_mode.h"
#include "windows_session.h"

namespace windows_display {
namespace {

class WindowsDisplay final : public DisplayBackend {
 public:
  ScreenSize CurrentSize() override { return PrimarySize(); }
  void RequestSize(std::uint16_t width, std::uint16_t height) override {
    RequestMode(width, height);
  }
  std::unique_ptr<SessionMember> JoinSession() override { return windows_display::JoinSession(); }
};

}  // namespace
}  // namespace windows_display

DisplayBackend& PlatformDisplayBackend() {
  static windows_display::WindowsDisplay backend;
  return backend;
}
