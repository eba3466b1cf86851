#pragma once
// The contract by which a main window holds the display: save the size found at creation, switch
// to the program's size, and ask for the saved size again when the window is destroyed.
#include <cstdint>

class SavedDisplaySize {
 public:
  // The first steps of a window's creation: SavedWidth and SavedHeight take the low 16 bits of the
  // current size, then the display is switched to target_width × target_height.
  void SaveAndSwitch(std::uint16_t target_width, std::uint16_t target_height);
  // The window's destruction: SetScreenResolution(SavedWidth, SavedHeight). Runs at most once, and
  // only after a save, so no path can restore twice or restore a size never saved.
  void Restore();

  std::uint16_t SavedWidth() const { return saved_width_; }
  std::uint16_t SavedHeight() const { return saved_height_; }

 private:
  std::uint16_t saved_width_ = 0;
  std::uint16_t saved_height_ = 0;
  bool saved_ = false;
  bool restored_ = false;
};
