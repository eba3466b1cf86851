// The X server through xcb and the Wayland compositor through libwayland-client, each asked as
// the toolkit will ask it: the same display names, the same sockets, the same authorisation.
#include <wayland-client.h>
#include <xcb/xcb.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "graphical_session.h"

namespace {

bool XServerAnswers(const char* display) {
  xcb_connection_t* connection = xcb_connect(display, nullptr);
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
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
