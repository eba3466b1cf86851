/*
 * Simulates a display and its session in memory. The display, its members and their locked
 * sessions share one State, which lives until the last of them is gone. Requests from the display
 * and switches from a session both go through State::Request, so they land in one list in the
 * order made.
 */
#include "recording_display.h"

#include <utility>

namespace {

class RecordingSession final : public LockedSession {
 public:
  explicit RecordingSession(std::shared_ptr<RecordingDisplay::State> state)
      : state_(std::move(state)) {}

  HolderRecord Read() override {
    // Words that cannot be decoded read as a record without holders.
    return DecodeHolders(state_->record_words).value_or(HolderRecord{});
  }
  bool Write(const HolderRecord& record) override {
    state_->record_words.clear();
    if (!record.holders.empty()) state_->record_words = EncodeHolders(record);
    return true;
  }
  // Only the handle is compared; a member's number is never given out again, so it is enough.
  bool Alive(const HolderId& id) override { return state_->members.contains(id.handle); }
  ScreenSize CurrentSize() override {
    ++state_->size_reads;
    return state_->size;
  }
  void Switch(const DisplayStep& step, HolderRecord&) override { state_->Request(step.size); }

 private:
  std::shared_ptr<RecordingDisplay::State> state_;
};

class RecordingMember final : public SessionMember {
 public:
  // Starts from the present count, so that ends before this member joined are not news to it.
  explicit RecordingMember(std::shared_ptr<RecordingDisplay::State> state)
      : state_(std::move(state)), id_{state_->next_member++, 0}, ends_seen_(state_->ends) {
    state_->members.insert(id_.handle);
  }
  ~RecordingMember() override {
    state_->members.erase(id_.handle);
    ++state_->ends;
  }

  // Every member's end is news to the others, as a platform's watch of each holder tells it.
  bool NewsQueued() override { return state_->ends != ends_seen_; }
  SessionNews TakeNews() override {
    SessionNews news;
    // Asked before ends_seen_ catches up, or the news would be lost. Several ends since the last
    // look make one piece of news.
    news.holder_gone = NewsQueued();
    ends_seen_ = state_->ends;
    return news;
  }

  HolderId Id() const override { return id_; }
  std::unique_ptr<LockedSession> Lock() override {
    return std::make_unique<RecordingSession>(state_);
  }

 private:
  std::shared_ptr<RecordingDisplay::State> state_;
  HolderId id_;
  std::uint64_t ends_seen_;
};

}  // namespace

void RecordingDisplay::State::Request(ScreenSize requested) {
  // Recorded before the refusal is checked, so refused requests are listed too.
  requests.push_back(requested);
  if (!refuse) size = requested;
}

RecordingDisplay::RecordingDisplay(ScreenSize start) : state_(std::make_shared<State>()) {
  state_->size = start;
}

ScreenSize RecordingDisplay::CurrentSize() {
  ++state_->size_reads;
  return state_->size;
}

void RecordingDisplay::RequestSize(std::uint16_t width, std::uint16_t height) {
  state_->Request({width, height});
}

std::unique_ptr<SessionMember> RecordingDisplay::JoinSession() {
  return std::make_unique<RecordingMember>(state_);
}

HolderRecord RecordingDisplay::session_record() const {
  return DecodeHolders(state_->record_words).value_or(HolderRecord{});
}
