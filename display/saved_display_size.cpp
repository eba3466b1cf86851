#include "saved_display_size.h"

#include "screen_resolution.h"

void SavedDisplaySize::SaveAndSwitch(std::uint16_t target_width, std::uint16_t target_height) {
  // The platform reports 32-bit sizes; the saved copies keep their low 16 bits.
  saved_width_ = static_cast<std::uint16_t>(CurrentScreenSize().width);
  saved_height_ = static_cast<std::uint16_t>(CurrentScreenSize().height);
  saved_ = true;
  SetScreenResolution(target_width, target_height);
}

void SavedDisplaySize::Restore() {
  if (!saved_ || restored_) return;
  restored_ = true;
  SetScreenResolution(saved_width_, saved_height_);
}
