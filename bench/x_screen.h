#pragma once
// A benchmark's own connection to the X server that the measured programs draw on: it sees their
// top-level windows being mapped, reads pixels back from the screen, and clicks with XTest as a
// pointing device would.
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

struct _XDisplay;

struct MappedWindow {
  int left = 0, top = 0, width = 0, height = 0;  // on the root window
  std::chrono::steady_clock::time_point seen;    // when the map reached this connection
};

class XScreen {
 public:
  // Connects to $DISPLAY. Throws std::runtime_error without a server, without XTest, or when the
  // root window's pixels are not 8-bit red, green and blue.
  XScreen();
  ~XScreen();
  XScreen(const XScreen&) = delete;
  XScreen& operator=(const XScreen&) = delete;

  // Forgets the windows mapped so far.
  void ForgetMaps();
  // The first top-level window mapped since the last ForgetMaps; nullopt until one is.
  std::optional<MappedWindow> Mapped();

  // One row of the screen, each pixel 0xRRGGBB. False when the server refused it.
  bool ReadRow(int left, int top, int width, std::vector<std::uint32_t>& pixels);

  // Moves the pointer to (x, y) on the root window.
  void MovePointer(int x, int y);
  // Presses and releases the left button where the pointer is, and sends both at once.
  void Click();
  // Waits until the server has handled every request sent so far.
  void Sync();

 private:
  void TakeEvents();

  _XDisplay* display_ = nullptr;
  unsigned long root_ = 0;
  std::optional<MappedWindow> mapped_;
};
