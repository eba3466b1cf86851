#pragma once
// The X11 backend's connections to the server that the program's window is on: the one kept from
// the check for a graphical session before the toolkit starts (early_connection.h), else one of
// its own.
#include <X11/Xlib.h>

namespace x11_display {

// A connection to the server the window is on, closed with the object. A call made while the
// program holds no display opens one of its own: such calls are few, at start and at exit.
class Connection {
 public:
  Connection();
  // The connection kept from the session check, else one of its own.
  static Connection KeptOrNew();
  ~Connection();
  Connection(Connection&& other) noexcept;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Display* get() const { return display_; }

 private:
  explicit Connection(Display* adopted) : display_(adopted) {}
  Display* display_ = nullptr;
};

}  // namespace x11_display
