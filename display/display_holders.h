#pragma once
// The log-on session's record of the programs that hold the display: who asked for which size, in
// the order they started, and the size the display had before the first of them. Every program of
// the session reads and rewrites it under one lock (display_session.h), so that whichever of them
// ends last puts the display back as it was found, in any order of starting and closing, and a
// program that was killed leaves no size behind to be taken for the one found.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "screen_resolution.h"

// Names one program of the session in a way its platform can check later: on X11 a marker window
// and the random number written on it, on Windows a process id and the process's creation time.
struct HolderId {
  std::uint64_t handle = 0;
  std::uint64_t check = 0;
  friend bool operator==(const HolderId&, const HolderId&) = default;
};

struct Holder {
  HolderId id;
  ScreenSize asked;
  ScreenSize least;  // the window the size is for, which a screen without that size must hold
  friend bool operator==(const Holder&, const Holder&) = default;
};

struct HolderRecord {
  ScreenSize found;             // the display's size before the first holder switched it
  std::vector<Holder> holders;  // oldest first; the display has the size of the last one
  // The platform's own note of what its outputs showed when `found` was taken (X11: each output
  // switched with the primary, and its mode), so that the last holder can bring them all back.
  std::vector<std::uint32_t> outputs_before;
  friend bool operator==(const HolderRecord&, const HolderRecord&) = default;
};

enum class StepKind {
  kFirst,  // found was taken just now: the outputs as they are now are the ones to bring back
  kAgain,  // to the size of a holder, with found kept
  kBack,   // the last holder has gone: back to found
};

// What the display must be switched to, and how.
struct DisplayStep {
  StepKind kind = StepKind::kFirst;
  ScreenSize size;
  // Where the display lacks `size`: the least size that holds the window it is for (zero: none).
  ScreenSize least;
  friend bool operator==(const DisplayStep&, const DisplayStep&) = default;
};

using IsAlive = std::function<bool(const HolderId&)>;

// A program starts holding the display at `target`; `current` is the display's size now. Holders
// that ended without leaving are dropped first. When none is left, found is taken from `current`,
// unless the display still shows the size the last dead holder asked for: then nobody has changed
// it since, and the size from before the dead one is still the one to bring back. `least` is the
// window the target is for (Holder::least).
DisplayStep JoinHolders(HolderRecord& record, const HolderId& me, ScreenSize target,
                        ScreenSize current, const IsAlive& alive, ScreenSize least = {});

// A program stops holding the display. Dead holders are dropped too. When it was the last, the
// display goes back to found and no holder is left; when it was the newest, the display takes
// the size of the newest one left; otherwise the display stays as it is (nothing).
struct LeaveResult {
  bool was_holder = false;  // false: `me` was not in the record (it was lost or never written)
  std::optional<DisplayStep> step;
};
LeaveResult LeaveHolders(HolderRecord& record, const HolderId& me, const IsAlive& alive);

// Another holder has ended: the dead are dropped, and when the newest was among them the display
// takes the size the newest one left asked for (nothing when that is the size it has already, or
// nobody is left, or no one dead was found).
std::optional<DisplayStep> DropDeadHolders(HolderRecord& record, const IsAlive& alive);

// The record as 32-bit words, as the platforms store it (an X property, a registry value), and
// back. Words that are not a record read as nothing, which the programs treat as no record at all.
std::vector<std::uint32_t> EncodeHolders(const HolderRecord& record);
std::optional<HolderRecord> DecodeHolders(std::span<const std::uint32_t> words);
