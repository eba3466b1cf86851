#include "x11_error_trap.h"

namespace {

// Xlib calls the handler on the thread that reads the reply; the backend talks to the server on one
// thread only, so a plain counter is enough.
int error_count = 0;

int CountError(Display*, XErrorEvent*) {
  ++error_count;
  return 0;
}

}  // namespace

X11ErrorTrap::X11ErrorTrap(Display* display)
    : display_(display), previous_(XSetErrorHandler(CountError)), errors_at_start_(error_count) {}

X11ErrorTrap::~X11ErrorTrap() {
  // Errors still on their way belong to this trap, not to whoever handled errors before it.
  XSync(display_, False);
  XSetErrorHandler(previous_);
}

bool X11ErrorTrap::AllSucceeded() {
  XSync(display_, False);
  return error_count == errors_at_start_;
}
