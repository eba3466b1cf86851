#pragma once
// A display for tests: it records every request and either applies it or refuses it. It also keeps
// a session record of holders in memory, as the platforms keep theirs for the log-on session, so
// that several programs' windows in one test coordinate as separate programs would.
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "display_backend.h"
#include "display_session.h"

class RecordingDisplay : public DisplayBackend {
 public:
  explicit RecordingDisplay(ScreenSize start = {1920, 1080});

  ScreenSize CurrentSize() override;
  void RequestSize(std::uint16_t width, std::uint16_t height) override;
  std::unique_ptr<SessionMember> JoinSession() override;

  // From now on every request is recorded but leaves the size unchanged.
  void RefuseRequests(bool refuse) { state_->refuse = refuse; }
  // A change made outside the program (the user, another program).
  void ChangeFromOutside(ScreenSize size) { state_->size = size; }

  const std::vector<ScreenSize>& requests() const { return state_->requests; }
  int size_reads() const { return state_->size_reads; }
  // The session record as it is kept now (empty when there is none).
  HolderRecord session_record() const;

  // Shared with the session members, which may outlive the display in a test.
  struct State {
    ScreenSize size;
    bool refuse = false;
    std::vector<ScreenSize> requests;
    int size_reads = 0;
    std::vector<std::uint32_t> record_words;  // as a platform stores it
    std::set<std::uint64_t> members;          // the members alive
    std::uint64_t next_member = 1;
    std::uint64_t ends = 0;  // members ended so far, news to those still alive
    void Request(ScreenSize requested);
  };

 private:
  std::shared_ptr<State> state_;
};

// Puts a backend in place for the life of a scope (a test), then puts the platform's back.
class ScopedDisplayBackend {
 public:
  explicit ScopedDisplayBackend(DisplayBackend& backend) { UseDisplayBackend(&backend); }
  ~ScopedDisplayBackend() { UseDisplayBackend(nullptr); }
  ScopedDisplayBackend(const ScopedDisplayBackend&) = delete;
  ScopedDisplayBackend& operator=(const ScopedDisplayBackend&) = delete;
};
