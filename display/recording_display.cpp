#include "recording_display.h"

ScreenSize RecordingDisplay::CurrentSize() {
  ++size_reads_;
  return size_;
}

void RecordingDisplay::RequestSize(std::uint16_t width, std::uint16_t height) {
  requests_.push_back({width, height});
  if (!refuse_) size_ = {width, height};
}
