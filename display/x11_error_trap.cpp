#include "x11_error_trap.h"

namespace {

// Xlib calls the handler on the thread that reads the reply; the backend talks to the server on one
// thread only, so a plain counter is enough.
int error_count = 0;

int CountError(Display*, XErrorEvent*) {
  ++error_count;
  return 0;
}

// Waits for the server to handle what has been sent. Where the reply to the last request has
// already been read (a sync or a request with a reply just before), every error due has been
// handled with it and no round trip is needed.
void SyncIfOutstanding(Display* display) {
  if (LastKnownRequestProcessed(display) != NextRequest(display) - 1) XSync(display, False);
}

}  // namespace

X11ErrorTrap::X11ErrorTrap(Display* display)
    : display_(display), previous_(XSetErrorHandler(CountError)), errors_at_start_(error_count) {}

X11ErrorTrap::~X11ErrorTrap() {
  // Errors still on their way belong to this trap, not to whoever handled errors before it.
  SyncIfOutstanding(display_);
  XSetErrorHandler(previous_);
}

bool X11ErrorTrap::AllSucceeded() {
  SyncIfOutstanding(display_);
  return error_count == errors_at_start_;
}
