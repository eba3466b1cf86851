/*
 * Talks to the X server over one Xlib connection, held from construction to destruction. Map
 * events queue on it until ForgetMaps or Mapped drains them through TakeEvents, which keeps the
 * first suitable window in mapped_. Call ForgetMaps before starting the program to measure, then
 * poll Mapped. Pixel reads wait for the server's reply, while pointer requests are only flushed.
 */
#include "x_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <stdexcept>

namespace {

// Xlib's own handler ends the process on any error; a refused read is reported by its result.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

XScreen::XScreen() {
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) throw std::runtime_error("no X server: DISPLAY is unset or refused");
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display_, &event_base, &error_base, &major, &minor)) {
    // A throwing constructor skips the destructor, so each failure from here on closes the
    // connection itself.
    XCloseDisplay(display_);
    throw std::runtime_error("the X server has no XTest extension");
  }
  const Visual* visual = DefaultVisual(display_, DefaultScreen(display_));
  if (visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF) {
    XCloseDisplay(display_);
    throw std::runtime_error("the X server's pixels are not 8-bit red, green and blue");
  }
  XSetErrorHandler(IgnoreError);
  root_ = DefaultRootWindow(display_);
  // The root's substructure events report its direct children being mapped. The sync puts the
  // selection in force before the constructor returns, so a program started afterwards cannot map
  // unseen.
  XSelectInput(display_, root_, SubstructureNotifyMask);
  XSync(display_, False);
}

XScreen::~XScreen() { XCloseDisplay(display_); }

void XScreen::TakeEvents() {
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type != MapNotify || event.xmap.override_redirect || mapped_) continue;
    // Taken before the geometry request, whose round trip would otherwise add to the time.
    const auto seen = std::chrono::steady_clock::now();
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    // A window gone again before it could be asked about is not the one being measured.
    if (XGetGeometry(display_, event.xmap.window, &root, &x, &y, &width, &height, &border,
                     &depth) == 0)
      continue;
    mapped_ = MappedWindow{x, y, static_cast<int>(width), static_cast<int>(height), seen};
  }
}

void XScreen::ForgetMaps() {
  XSync(display_, False);
  TakeEvents();
  // Comes last, because the drain itself may have stored a window mapped before this call.
  mapped_.reset();
}

std::optional<MappedWindow> XScreen::Mapped() {
  TakeEvents();
  return mapped_;
}

bool XScreen::ReadRow(int left, int top, int width, std::vector<std::uint32_t>& pixels) {
  XImage* image =
      XGetImage(display_, root_, left, top, static_cast<unsigned>(width), 1, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  pixels.resize(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x)
    pixels[static_cast<std::size_t>(x)] =
        static_cast<std::uint32_t>(XGetPixel(image, x, 0)) & 0xFFFFFFu;
  XDestroyImage(image);
  return true;
}

void XScreen::MovePointer(int x, int y) {
  // The last argument is a delay in milliseconds; CurrentTime is 0, so there is none.
  XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
  XFlush(display_);
}

void XScreen::Click() {
  XTestFakeButtonEvent(display_, Button1, True, CurrentTime);
  XTestFakeButtonEvent(display_, Button1, False, CurrentTime);
  XFlush(display_);
}

void XScreen::Sync() { XSync(display_, False); }
