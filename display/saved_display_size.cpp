#include "saved_display_size.h"

#include "display_backend.h"
#include "screen_resolution.h"

#include <cstdlib>
#include <optional>
#include <utility>

namespace {

// The display held by this process and not yet restored, for the restore at exit.
SavedDisplaySize* held_at_exit = nullptr;

void RestoreAtExit() {
  if (SavedDisplaySize* held = std::exchange(held_at_exit, nullptr)) held->Restore();
}

}  // namespace

SavedDisplaySize::SavedDisplaySize() = default;

SavedDisplaySize::~SavedDisplaySize() {
  if (held_at_exit == this) held_at_exit = nullptr;
}

void SavedDisplaySize::SaveAndSwitch(std::uint16_t target_width, std::uint16_t target_height,
                                     ScreenSize window) {
  // The platform reports 32-bit sizes; the saved copies keep their low 16 bits.
  bool saved_now = false;
  const auto save = [&](ScreenSize found) {
    saved_width_ = static_cast<std::uint16_t>(found.width);
    saved_height_ = static_cast<std::uint16_t>(found.height);
    saved_ = saved_now = true;
  };

  bool switched = false;
  bool recorded = false;
  member_ = ActiveDisplayBackend().JoinSession();
  if (member_) {
    if (std::unique_ptr<LockedSession> session = member_->Lock()) {
      // Read once, under the lock: no other program can switch the display between this reading
      // and the switch, and the size saved is the one the session's record is given.
      const ScreenSize found = session->CurrentSize();
      save(found);
      HolderRecord record = session->Read();
      const DisplayStep step = JoinHolders(
          record, member_->Id(), {target_width, target_height}, found,
          [&](const HolderId& id) { return session->Alive(id); }, window);
      session->Switch(step, record);
      switched = true;
      recorded = session->Write(record);
    }
  }
  // A record that could not be kept leaves this program on its own: it restores what it saved.
  if (!recorded) member_.reset();
  if (!saved_now) save(CurrentScreenSize());
  if (!switched) SetScreenResolution(target_width, target_height);
  // Registered after the backend's first use, so that it runs before the backend is destroyed.
  static const bool registered = std::atexit(RestoreAtExit) == 0;
  if (registered) held_at_exit = this;
}

std::vector<std::intptr_t> SavedDisplaySize::NewsHandles() const {
  if (!member_ || restored_) return {};
  return member_->NewsHandles();
}

bool SavedDisplaySize::NewsQueued() const { return member_ && !restored_ && member_->NewsQueued(); }

void SavedDisplaySize::WatchWindow(std::uint64_t window) {
  if (member_) member_->WatchWindow(window);
}

bool SavedDisplaySize::TakeNews() {
  if (!member_ || restored_) return false;
  const SessionNews news = member_->TakeNews();
  if (news.holder_gone) {
    if (std::unique_ptr<LockedSession> session = member_->Lock()) {
      HolderRecord record = session->Read();
      if (const std::optional<DisplayStep> step =
              DropDeadHolders(record, [&](const HolderId& id) { return session->Alive(id); })) {
        session->Switch(*step, record);
      }
      if (!record.holders.empty()) session->Write(record);
    }
  }
  return news.window_gone;
}

void SavedDisplaySize::Restore() {
  if (held_at_exit == this) held_at_exit = nullptr;
  if (!saved_ || restored_) return;
  restored_ = true;
  if (member_) {
    if (std::unique_ptr<LockedSession> session = member_->Lock()) {
      HolderRecord record = session->Read();
      LeaveResult left = LeaveHolders(record, member_->Id(),
                                      [&](const HolderId& id) { return session->Alive(id); });
      // A record lost while this program ran (removed from outside): with no other holder left,
      // the size this program found is all there is to go back to.
      if (!left.was_holder && record.holders.empty()) {
        record = {};
        left.step = DisplayStep{StepKind::kBack, {saved_width_, saved_height_}, {}};
      }
      if (left.step) session->Switch(*left.step, record);
      session->Write(record);
      session.reset();
      member_.reset();
      return;
    }
    member_.reset();
  }
  SetScreenResolution(saved_width_, saved_height_);
}
