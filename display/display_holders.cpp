/*
 * Works out which size the display must take as programs join, leave or die, and turns the record
 * of them into 32-bit words and back. Nothing here switches the display or stores the record: the
 * functions change the record passed in and return the step, if any, for the caller to carry out.
 * Dead holders are dropped before a decision is made, and the last entry left then sets the size.
 * The size found outlives the holders' comings and goings until a join takes it afresh.
 */
#include "display_holders.h"

#include <algorithm>

namespace {

void DropDead(HolderRecord& record, const HolderId& me, const IsAlive& alive) {
  std::erase_if(record.holders,
                [&](const Holder& holder) { return holder.id != me && !alive(holder.id); });
}

// "LDH" and the layout's version: words that do not start so are not a record of ours.
constexpr std::uint32_t kMagic = 0x4C444802;
constexpr std::size_t kHeaderWords = 4;  // magic, found width, found height, holder count
// handle (2 words), check (2 words), asked width and height, least width and height
constexpr std::size_t kHolderWords = 8;
// Far more programs than a desktop holds at once, so that a corrupt count cannot ask for much.
constexpr std::uint32_t kMostHolders = 1024;

void PutWide(std::vector<std::uint32_t>& words, std::uint64_t value) {
  // Low half first, the order Wide reads: 0x100000002 is stored as 2, then 1.
  words.push_back(static_cast<std::uint32_t>(value));
  words.push_back(static_cast<std::uint32_t>(value >> 32));
}

std::uint64_t Wide(std::span<const std::uint32_t> words, std::size_t at) {
  // The cast comes before the shift, because shifting a 32-bit value by 32 is undefined.
  return words[at] | static_cast<std::uint64_t>(words[at + 1]) << 32;
}

bool IsSize(std::uint32_t width, std::uint32_t height) {
  return width > 0 && height > 0 && width <= 0xFFFF && height <= 0xFFFF;
}

}  // namespace

DisplayStep JoinHolders(HolderRecord& record, const HolderId& me, ScreenSize target,
                        ScreenSize current, const IsAlive& alive, ScreenSize least) {
  // Read before the dead are dropped, since the newest of them may be the one whose size the
  // display still shows.
  const std::optional<ScreenSize> last_asked =
      record.holders.empty() ? std::nullopt : std::optional(record.holders.back().asked);
  DropDead(record, me, alive);
  // A program that joins again loses its old entry, so it is listed once and becomes the newest.
  std::erase_if(record.holders, [&](const Holder& holder) { return holder.id == me; });
  StepKind kind = StepKind::kAgain;
  // Say 1024 × 768 was found and the only holder was killed after asking for 640 × 480. If the
  // display still shows 640 × 480, found stays 1024 × 768; if it now shows 800 × 600, that becomes
  // found and the old outputs' note is cleared.
  if (record.holders.empty() && (!last_asked || *last_asked != current)) {
    record.found = current;
    record.outputs_before.clear();
    kind = StepKind::kFirst;
  }
  record.holders.push_back({me, target, least});
  return {kind, target, least};
}

LeaveResult LeaveHolders(HolderRecord& record, const HolderId& me, const IsAlive& alive) {
  DropDead(record, me, alive);
  const auto mine = std::find_if(record.holders.begin(), record.holders.end(),
                                 [&](const Holder& holder) { return holder.id == me; });
  if (mine == record.holders.end()) return {false, std::nullopt};
  // Settled before the erase, which invalidates `mine`.
  const bool newest = mine + 1 == record.holders.end();
  record.holders.erase(mine);
  if (record.holders.empty()) {
    // The outputs' note stays for the switch back; a record without holders is not kept.
    return {true, DisplayStep{StepKind::kBack, record.found, {}}};
  }
  if (!newest) return {true, std::nullopt};
  return {true,
          DisplayStep{StepKind::kAgain, record.holders.back().asked, record.holders.back().least}};
}

std::optional<DisplayStep> DropDeadHolders(HolderRecord& record, const IsAlive& alive) {
  if (record.holders.empty()) return std::nullopt;
  // A copy, because dropping the dead may erase this very entry.
  const Holder newest = record.holders.back();
  // The blank id spares no holder with a real one, so the caller's own entry must pass `alive`
  // too.
  DropDead(record, HolderId{}, alive);
  if (record.holders.empty() || record.holders.back() == newest) return std::nullopt;
  if (record.holders.back().asked == newest.asked) return std::nullopt;
  return DisplayStep{StepKind::kAgain, record.holders.back().asked, record.holders.back().least};
}

std::vector<std::uint32_t> EncodeHolders(const HolderRecord& record) {
  std::vector<std::uint32_t> words{kMagic, static_cast<std::uint32_t>(record.found.width),
                                   static_cast<std::uint32_t>(record.found.height),
                                   static_cast<std::uint32_t>(record.holders.size())};
  for (const Holder& holder : record.holders) {
    PutWide(words, holder.id.handle);
    PutWide(words, holder.id.check);
    words.push_back(static_cast<std::uint32_t>(holder.asked.width));
    words.push_back(static_cast<std::uint32_t>(holder.asked.height));
    words.push_back(static_cast<std::uint32_t>(holder.least.width));
    words.push_back(static_cast<std::uint32_t>(holder.least.height));
  }
  words.insert(words.end(), record.outputs_before.begin(), record.outputs_before.end());
  return words;
}

std::optional<HolderRecord> DecodeHolders(std::span<const std::uint32_t> words) {
  // The length is checked before any header word is read, and the count is capped before it is
  // multiplied. Two holders need at least 4 + 2 × 8 = 20 words.
  if (words.size() < kHeaderWords || words[0] != kMagic || !IsSize(words[1], words[2]) ||
      words[3] > kMostHolders || words.size() < kHeaderWords + words[3] * kHolderWords) {
    return std::nullopt;
  }
  HolderRecord record;
  record.found = {static_cast<std::int32_t>(words[1]), static_cast<std::int32_t>(words[2])};
  std::size_t at = kHeaderWords;
  for (std::uint32_t i = 0; i < words[3]; ++i, at += kHolderWords) {
    // The asked size must be a real one, but the least size may be zero, which means none.
    if (!IsSize(words[at + 4], words[at + 5]) || words[at + 6] > 0xFFFF || words[at + 7] > 0xFFFF)
      return std::nullopt;
    record.holders.push_back(
        {{Wide(words, at), Wide(words, at + 2)},
         {static_cast<std::int32_t>(words[at + 4]), static_cast<std::int32_t>(words[at + 5])},
         {static_cast<std::int32_t>(words[at + 6]), static_cast<std::int32_t>(words[at + 7])}});
  }
  // The note has no count of its own: whatever follows the last holder belongs to it, from word 20
  // on with two holders.
  record.outputs_before.assign(words.begin() + static_cast<std::ptrdiff_t>(at), words.end());
  return record;
}
