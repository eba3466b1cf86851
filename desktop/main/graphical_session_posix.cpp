// The X server through Xlib and the Wayland compositor through libwayland-client, each asked as
// the toolkit will ask it: the same display names, the same sockets, the same authorisation.
#include <wayland-client.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "early_connection.h"
#include "graphical_session.h"

namespace {

// Standard error points at /dev/null for the life of this object, and back where it was after.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

bool XServerAnswers(const char* display) {
  // libxcb writes a refusing server's reason straight to standard error; the program says once
  // itself what is missing. The connection that answers stays open for the display switch.
  const QuietStandardError quiet;
  return ConnectForDisplaySwitch(display);
}

void Silent(const char*, va_list) {}

// What libwayland-client does with its messages when nobody has asked otherwise.
void ToStandardError(const char* format, va_list arguments) {
  std::vfprintf(stderr, format, arguments);
}

bool WaylandCompositorAnswers() {
  // A socket that the compositor handed over is taken by whoever connects first: it stays the
  // toolkit's.
  const char* handed_over = std::getenv("WAYLAND_SOCKET");
  if (handed_over != nullptr && *handed_over != '\0') return true;
  // The library explains a failed connection on standard error; the program says it once itself.
  wl_log_set_handler_client(Silent);
  wl_display* display = wl_display_connect(nullptr);
  wl_log_set_handler_client(ToStandardError);
  if (display == nullptr) return false;
  wl_display_disconnect(display);
  return true;
}

}  // namespace

bool GraphicalSessionFound(int argc, char** argv) {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const SessionRequest request = ReadSessionRequest(
      platform != nullptr ? std::optional<std::string>(platform) : std::nullopt, argc, argv);
  return SessionAnswers(request, {XServerAnswers, WaylandCompositorAnswers});
}
