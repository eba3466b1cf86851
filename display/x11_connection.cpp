#include "x11_connection.h"

#include <X11/XKBlib.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "early_connection.h"

namespace x11_display {
namespace {

// The program's connections to the server carry no keyboard input, so Xlib is told not to set
// up its keyboard extension on them: two round trips fewer for each. The setting holds for this
// call alone; the toolkit's own connection sets the extension up as always.
Display* OpenDisplay(const char* name) {
  XkbIgnoreExtension(True);
  Display* d = XOpenDisplay(name);
  XkbIgnoreExtension(False);
  return d;
}

// The server the program's window is on, as the session check before the toolkit's start found
// it (a -display argument, else $DISPLAY), with the connection that answered it, kept for the
// program's holder (X11Member). Without that check (other window systems, tests), $DISPLAY.
struct CheckedServer {
  std::optional<std::string> name;
  Display* kept = nullptr;
};
CheckedServer checked;

std::string ServerName() {
  if (checked.name) return *checked.name;
  const char* name = std::getenv("DISPLAY");
  return name != nullptr ? name : "";
}

}  // namespace

Connection::Connection() {
  const std::string name = ServerName();
  if (!name.empty()) display_ = OpenDisplay(name.c_str());
}

Connection Connection::KeptOrNew() {
  if (Display* d = std::exchange(checked.kept, nullptr)) return Connection(d);
  return Connection();
}

Connection::~Connection() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

Connection::Connection(Connection&& other) noexcept
    : display_(std::exchange(other.display_, nullptr)) {}

}  // namespace x11_display

using x11_display::checked;
using x11_display::OpenDisplay;

bool ConnectForDisplaySwitch(const char* name) {
  const char* own = std::getenv("DISPLAY");
  const std::string server = name != nullptr && *name != '\0' ? name : own != nullptr ? own : "";
  if (server.empty()) return false;
  Display* d = OpenDisplay(server.c_str());
  if (d == nullptr) return false;
  // A second check (a platform list naming X11 twice) keeps the first connection.
  if (checked.name) {
    XCloseDisplay(d);
    return true;
  }
  checked = {server, d};
  return true;
}
