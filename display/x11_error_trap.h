#pragma once
// Xlib's default error handler ends the process on any protocol error (a BadMatch from a mode
// change that raced with another client, say). While a trap lives, errors are counted instead; the
// handler that was in place before is put back when the trap ends.
#include <X11/Xlib.h>

class X11ErrorTrap {
 public:
  explicit X11ErrorTrap(Display* display);
  ~X11ErrorTrap();
  X11ErrorTrap(const X11ErrorTrap&) = delete;
  X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

  // Waits until the server has handled every request sent so far; true when none of them (since
  // the trap began) failed.
  bool AllSucceeded();

 private:
  Display* display_;
  XErrorHandler previous_;
  int errors_at_start_;
};
