#pragma once
// A display for tests: it records every request and either applies it or refuses it.
#include <vector>

#include "display_backend.h"

class RecordingDisplay : public DisplayBackend {
 public:
  explicit RecordingDisplay(ScreenSize start = {1920, 1080}) : size_(start) {}

  ScreenSize CurrentSize() override;
  void RequestSize(std::uint16_t width, std::uint16_t height) override;

  // From now on every request is recorded but leaves the size unchanged.
  void RefuseRequests(bool refuse) { refuse_ = refuse; }
  // A change made outside the program (the user, another program).
  void ChangeFromOutside(ScreenSize size) { size_ = size; }

  const std::vector<ScreenSize>& requests() const { return requests_; }
  int size_reads() const { return size_reads_; }

 private:
  ScreenSize size_;
  bool refuse_ = false;
  std::vector<ScreenSize> requests_;
  int size_reads_ = 0;
};

// Puts a backend in place for the life of a scope (a test), then puts the platform's back.
class ScopedDisplayBackend {
 public:
  explicit ScopedDisplayBackend(DisplayBackend& backend) { UseDisplayBackend(&backend); }
  ~ScopedDisplayBackend() { UseDisplayBackend(nullptr); }
  ScopedDisplayBackend(const ScopedDisplayBackend&) = delete;
  ScopedDisplayBackend& operator=(const ScopedDisplayBackend&) = delete;
};
