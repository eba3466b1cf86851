#pragma once
// The platform side of the session's record of holders (display_holders.h). A program that holds
// the display is a member of the session for as long as it runs; while it has the session locked,
// no other program of the session reads or writes the record or switches the display.
#include <cstdint>
#include <memory>
#include <vector>

#include "display_holders.h"
#include "screen_resolution.h"

class LockedSession {
 public:
  virtual ~LockedSession() = default;  // unlocks
  // The record as the session keeps it; an empty one when there is none (or none readable).
  virtual HolderRecord Read() = 0;
  // Replaces the record; a record without holders removes it. False when it could not be kept.
  virtual bool Write(const HolderRecord& record) = 0;
  // Whether the program named `id` still runs in this session.
  virtual bool Alive(const HolderId& id) = 0;
  // The primary display's size now.
  virtual ScreenSize CurrentSize() = 0;
  // Switches the display for `step`. On kFirst the platform may note in record.outputs_before what
  // it needs to bring every output back on kBack; a refused switch changes nothing, silently.
  virtual void Switch(const DisplayStep& step, HolderRecord& record) = 0;
};

// What happened in the session since the program last looked.
struct SessionNews {
  bool holder_gone = false;  // another holder ended (however it ended)
  bool window_gone = false;  // the window named to WatchWindow was destroyed by another program
};

class SessionMember {
 public:
  // Ends the membership: the mark by which others see this program alive goes with it, exactly as
  // when the process ends without leaving.
  virtual ~SessionMember() = default;
  virtual HolderId Id() const = 0;
  // Waits until no other program of the session has it locked; nothing when it cannot be locked.
  virtual std::unique_ptr<LockedSession> Lock() = 0;

  // The handles the news of the session arrives on while the program is a member: on X11 the
  // connection's socket, readable when news comes; on Windows waitable handles, signalled when the
  // record is rewritten and when another holder's process ends. Asked again after each TakeNews,
  // since holders come and go; none where the platform gives nothing to wait on.
  virtual std::vector<std::intptr_t> NewsHandles() { return {}; }
  // Whether news is already known, so that waiting on the handles would not show it.
  virtual bool NewsQueued() { return false; }
  virtual SessionNews TakeNews() { return {}; }
  // Reports the end of the program's own window (a platform window id) among the news.
  virtual void WatchWindow(std::uint64_t /*window*/) {}
};
