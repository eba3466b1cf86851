/*
 * Drives the shared record of programs that hold the display at their own size through whole
 * sessions, and checks the display after each step. For a start, a close or a noticed death,
 * Session decodes the record from its words, passes it to JoinHolders, LeaveHolders or
 * DropDeadHolders, puts the returned step on the display and encodes the record again. Which
 * programs are alive is kept apart from the record, so a program can be gone while its entry
 * remains. The later tests cover the kinds of step, an unknown leaver and damaged words.
 */
#include "display_holders.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

// gtest finds PrintTo through the namespace of its argument, so it stands outside the anonymous
// one; static keeps it from clashing with another test's own at link time.
static void PrintTo(const ScreenSize& size, std::ostream* os) {
  *os << size.width << "x" << size.height;
}

namespace {

constexpr ScreenSize kDesktop{1920, 1080};
constexpr ScreenSize kLensdeck{1152, 864};
constexpr ScreenSize kSizeladder{1024, 768};
constexpr ScreenSize kUsers{1280, 1024};

// One step of a session: a program starts (at its size) or closes, is killed (unnoticed, or dies
// with the programs still open noticing it), the user switches the display, or two programs start
// at the same moment: both read the display before either switched.
struct Op {
  enum Kind { kStart, kClose, kKill, kDie, kUser, kTwoAtOnce } kind;
  std::string program;
  ScreenSize size{};
  std::string second{};
  ScreenSize second_size{};
};

Op Start(std::string program, ScreenSize size) { return {Op::kStart, std::move(program), size}; }
Op Close(std::string program) { return {Op::kClose, std::move(program)}; }
Op Kill(std::string program) { return {Op::kKill, std::move(program)}; }
Op Die(std::string program) { return {Op::kDie, std::move(program)}; }
Op User(ScreenSize size) { return {Op::kUser, "", size}; }
Op TwoAtOnce(std::string a, ScreenSize a_size, std::string b, ScreenSize b_size) {
  return {Op::kTwoAtOnce, std::move(a), a_size, std::move(b), b_size};
}

// The session: one display that takes every size asked of it, the record as a platform keeps it
// (encoded, so every step goes through the words), and the programs that run.
class Session {
 public:
  ScreenSize display = kDesktop;

  void Run(const Op& op) {
    switch (op.kind) {
      case Op::kStart:
        Join(op.program, op.size, display);
        break;
      case Op::kTwoAtOnce: {
        // Copied before the first Join, because that call already moves the display. With L and S
        // from 1920x1080, the second Join is told 1920x1080 although the display shows 1152x864 by
        // then.
        const ScreenSize seen = display;
        Join(op.program, op.size, seen);
        Join(op.second, op.second_size, seen);
        break;
      }
      case Op::kClose: {
        HolderRecord record = Load();
        // The leaver is still in running_ here and is erased only after the record is stored, so
        // LeaveHolders sees it as alive. A result without a step leaves the display as it is;
        // ids_.at throws for a name that never started.
        const LeaveResult left = LeaveHolders(record, ids_.at(op.program), Alive());
        EXPECT_TRUE(left.was_holder) << op.program;
        if (left.step) Apply(*left.step);
        Store(record);
        running_.erase(ids_.at(op.program).handle);
        break;
      }
      case Op::kKill:
        // Only running_ changes: the display keeps the dead program's size and the words keep its
        // entry until a later operation deals with it.
        running_.erase(ids_.at(op.program).handle);
        break;
      case Op::kDie: {
        // Erased before the record is examined, the reverse of kClose, since DropDeadHolders
        // learns of the death only through Alive().
        running_.erase(ids_.at(op.program).handle);
        HolderRecord record = Load();
        if (const std::optional<DisplayStep> step = DropDeadHolders(record, Alive())) Apply(*step);
        Store(record);
        break;
      }
      case Op::kUser:
        // No step is noted and the record is not told, so a later join can learn of the change
        // only from the current size passed to it.
        display = op.size;
        break;
    }
  }

  std::vector<DisplayStep> steps;
  bool Empty() const { return words_.empty(); }

 private:
  void Join(const std::string& program, ScreenSize size, ScreenSize current) {
    // Braces evaluate left to right, so next_ is already raised in the second value: the first
    // program gets {1, 0x5eed0002}. Handles are not reused, so a program started after a kill
    // cannot be taken for the dead one.
    const HolderId id{next_++, 0x5eed0000u + next_};
    ids_[program] = id;
    running_.insert(id.handle);
    HolderRecord record = Load();
    Apply(JoinHolders(record, id, size, current, Alive()));
    Store(record);
  }
  void Apply(const DisplayStep& step) {
    steps.push_back(step);
    display = step.size;
  }
  IsAlive Alive() const {
    return [this](const HolderId& id) { return running_.contains(id.handle); };
  }
  // Empty words do not decode, so the first start of a session begins with an empty record.
  HolderRecord Load() const { return DecodeHolders(words_).value_or(HolderRecord{}); }
  void Store(const HolderRecord& record) {
    words_.clear();
    // A record without holders is stored as no words at all, which also drops the size found: the
    // next start takes it afresh.
    if (!record.holders.empty()) words_ = EncodeHolders(record);
  }

  std::vector<std::uint32_t> words_;
  std::map<std::string, HolderId> ids_;
  std::set<std::uint64_t> running_;
  std::uint64_t next_ = 1;
};

struct Sequence {
  const char* what;
  std::vector<Op> ops;
  std::vector<ScreenSize> after_each;  // the display after each step
};

TEST(DisplayHolders, EverySequenceLeavesTheDisplayAsTheNewestOpenProgramAskedOrAsFound) {
  // The size found is taken by the first program and stays while a holder lives: L from 1920x1080,
  // S, the user's 1280x1024, then closing S gives L's 1152x864 and closing L gives 1920x1080. If
  // only dead holders are left, the display decides: still at the dead one's 1152x864, a new
  // program keeps 1920x1080 as the size to bring back; at the user's 1280x1024, that becomes the
  // size found.
  const Sequence sequences[] = {
      {"Lensdeck, Sizeladder; Lensdeck closed first",
       {Start("L", kLensdeck), Start("S", kSizeladder), Close("L"), Close("S")},
       {kLensdeck, kSizeladder, kSizeladder, kDesktop}},
      {"Lensdeck, Sizeladder; Sizeladder closed first",
       {Start("L", kLensdeck), Start("S", kSizeladder), Close("S"), Close("L")},
       {kLensdeck, kSizeladder, kLensdeck, kDesktop}},
      {"Sizeladder, Lensdeck; Sizeladder closed first",
       {Start("S", kSizeladder), Start("L", kLensdeck), Close("S"), Close("L")},
       {kSizeladder, kLensdeck, kLensdeck, kDesktop}},
      {"Lensdeck twice; the first closed first",
       {Start("L1", kLensdeck), Start("L2", kLensdeck), Close("L1"), Close("L2")},
       {kLensdeck, kLensdeck, kLensdeck, kDesktop}},
      {"a killed Lensdeck, then a new one",
       {Start("L1", kLensdeck), Kill("L1"), Start("L2", kLensdeck), Close("L2")},
       {kLensdeck, kLensdeck, kLensdeck, kDesktop}},
      {"a killed Lensdeck, then Sizeladder",
       {Start("L", kLensdeck), Kill("L"), Start("S", kSizeladder), Close("S")},
       {kLensdeck, kLensdeck, kSizeladder, kDesktop}},
      {"a killed Lensdeck, the user's own size, then a new one: the user's size was found",
       {Start("L1", kLensdeck), Kill("L1"), User(kUsers), Start("L2", kLensdeck), Close("L2")},
       {kLensdeck, kLensdeck, kUsers, kLensdeck, kUsers}},
      {"a killed Lensdeck, the user back at the desktop's size, then Sizeladder",
       {Start("L", kLensdeck), Kill("L"), User(kDesktop), Start("S", kSizeladder), Close("S")},
       {kLensdeck, kLensdeck, kDesktop, kSizeladder, kDesktop}},
      {"the user's change while Lensdeck runs is undone at the end",
       {Start("L", kLensdeck), User(kUsers), Close("L")},
       {kLensdeck, kUsers, kDesktop}},
      {"the user's change while both run: the newest left, then the size found",
       {Start("L", kLensdeck), Start("S", kSizeladder), User(kUsers), Close("S"), Close("L")},
       {kLensdeck, kSizeladder, kUsers, kLensdeck, kDesktop}},
      {"Lensdeck and Sizeladder at the same moment, Lensdeck closed first",
       {TwoAtOnce("L", kLensdeck, "S", kSizeladder), Close("L"), Close("S")},
       {kSizeladder, kSizeladder, kDesktop}},
      {"two Lensdecks at the same moment",
       {TwoAtOnce("L1", kLensdeck, "L2", kLensdeck), Close("L2"), Close("L1")},
       {kLensdeck, kLensdeck, kDesktop}},
      {"three programs; the middle one closed first",
       {Start("L1", kLensdeck), Start("S", kSizeladder), Start("L2", kLensdeck), Close("S"),
        Close("L2"), Close("L1")},
       {kLensdeck, kSizeladder, kLensdeck, kLensdeck, kLensdeck, kDesktop}},
      {"three programs; the oldest closed first, then the newest",
       {Start("S1", kSizeladder), Start("L", kLensdeck), Start("S2", kSizeladder), Close("S1"),
        Close("S2"), Close("L")},
       {kSizeladder, kLensdeck, kSizeladder, kSizeladder, kLensdeck, kDesktop}},
      {"three programs; the newest killed, the middle one closed: the oldest's size",
       {Start("L1", kLensdeck), Start("S", kSizeladder), Start("L2", kLensdeck), Kill("L2"),
        Close("S"), Close("L1")},
       {kLensdeck, kSizeladder, kLensdeck, kLensdeck, kLensdeck, kDesktop}},
      {"Sizeladder killed over Lensdeck; Lensdeck closed",
       {Start("L", kLensdeck), Start("S", kSizeladder), Kill("S"), Close("L")},
       {kLensdeck, kSizeladder, kSizeladder, kDesktop}},
      {"both killed, then Sizeladder: the display still shows the dead one's size",
       {Start("L", kLensdeck), Start("S1", kSizeladder), Kill("S1"), Kill("L"),
        Start("S2", kSizeladder), Close("S2")},
       {kLensdeck, kSizeladder, kSizeladder, kSizeladder, kSizeladder, kDesktop}},
      {"Sizeladder killed over Lensdeck, then a second Lensdeck",
       {Start("L1", kLensdeck), Start("S", kSizeladder), Kill("S"), Start("L2", kLensdeck),
        Close("L2"), Close("L1")},
       {kLensdeck, kSizeladder, kSizeladder, kLensdeck, kLensdeck, kDesktop}},
      {"Sizeladder dies over Lensdeck: Lensdeck's size at once; Lensdeck closed",
       {Start("L", kLensdeck), Start("S", kSizeladder), Die("S"), Close("L")},
       {kLensdeck, kSizeladder, kLensdeck, kDesktop}},
      {"the oldest dies: the newest's size stays",
       {Start("S", kSizeladder), Start("L", kLensdeck), Die("S"), Close("L")},
       {kSizeladder, kLensdeck, kLensdeck, kDesktop}},
      {"three programs; the newest dies, then the middle one: each time the newest left's size",
       {Start("S1", kSizeladder), Start("L", kLensdeck), Start("S2", kSizeladder), Die("S2"),
        Die("L"), Close("S1")},
       {kSizeladder, kLensdeck, kSizeladder, kLensdeck, kSizeladder, kDesktop}},
      {"the newest dies after the user's change: the oldest's size, then the size found",
       {Start("L", kLensdeck), Start("S", kSizeladder), User(kUsers), Die("S"), Close("L")},
       {kLensdeck, kSizeladder, kUsers, kLensdeck, kDesktop}},
      {"the newest of two Lensdecks dies: nothing to change",
       {Start("L1", kLensdeck), Start("L2", kLensdeck), Die("L2"), Close("L1")},
       {kLensdeck, kLensdeck, kLensdeck, kDesktop}},
  };
  for (const Sequence& sequence : sequences) {
    SCOPED_TRACE(sequence.what);
    // after_each is read at the same index as ops, so a shorter list would be read past its end;
    // ASSERT stops the test before that.
    ASSERT_EQ(sequence.ops.size(), sequence.after_each.size());
    Session session;
    for (std::size_t i = 0; i < sequence.ops.size(); ++i) {
      session.Run(sequence.ops[i]);
      EXPECT_EQ(session.display, sequence.after_each[i]) << "after step " << i + 1;
    }
    // Every sequence ends with no program running, so the entries of killed ones must be gone by
    // now as well.
    EXPECT_TRUE(session.Empty()) << "no holder is left in the record";
  }
}

TEST(DisplayHolders, OnlyTheSwitchThatTakesTheSizeFoundIsTheFirst) {
  Session session;
  for (const Op& op : {Start("L", kLensdeck), Start("S", kSizeladder), Close("S"), Close("L"),
                       Start("S2", kSizeladder), Kill("S2"), Start("L2", kLensdeck), Close("L2")})
    session.Run(op);
  // Eight operations give seven steps, as Kill makes none. L2 gets kAgain although no live program
  // holds the display, and the way back leads to 1920x1080, not to S2's 1024x768.
  const std::vector<DisplayStep> expected = {
      {StepKind::kFirst, kLensdeck, {}},
      {StepKind::kAgain, kSizeladder, {}},
      {StepKind::kAgain, kLensdeck, {}},
      {StepKind::kBack, kDesktop, {}},
      {StepKind::kFirst, kSizeladder, {}},
      // The dead one left the display as it set it: the outputs' note from before it still holds.
      {StepKind::kAgain, kLensdeck, {}},
      {StepKind::kBack, kDesktop, {}}};
  EXPECT_EQ(session.steps, expected);
}

TEST(DisplayHolders, AProgramNotInTheRecordChangesNothing) {
  HolderRecord record{kDesktop, {{{7, 1}, kLensdeck, {}}}, {}};
  const HolderRecord before = record;
  // Both ids have 1 as their second number and differ in the handle, so 8 must not match holder 7.
  // Everyone is reported alive, so no entry can be dropped as dead and blur the result.
  const LeaveResult left = LeaveHolders(record, {8, 1}, [](const HolderId&) { return true; });
  EXPECT_FALSE(left.was_holder);
  EXPECT_FALSE(left.step);
  EXPECT_EQ(record, before);
}

TEST(DisplayHolders, TheWordsKeepTheWholeRecordAndAnythingElseReadsAsNone) {
  // The halves of each 64-bit number in the first holder differ, so a lost or swapped half would
  // show. The second holder has a zero in its id and no window size, and both must survive the
  // round trip.
  const HolderRecord record{
      kDesktop,
      {{{0x1234'5678'9abc'def0, 0xffff'ffff'0000'0001}, kLensdeck, {1087, 780}},
       {{42, 0}, kSizeladder, {}}},
      {5, 6, 7}};
  const std::vector<std::uint32_t> words = EncodeHolders(record);
  EXPECT_EQ(DecodeHolders(words), record);

  // Changes one word in a copy of a valid record, so each case built with it has a single cause
  // for refusal. Word 3 is the number of holders, two here; a 3 claims more words than there are.
  auto with = [&](std::size_t at, std::uint32_t value) {
    std::vector<std::uint32_t> changed = words;
    changed[at] = value;
    return changed;
  };
  const struct {
    const char* what;
    std::vector<std::uint32_t> words;
  } not_records[] = {
      {"nothing", {}},
      {"another layout (the one before the window's size)", with(0, 0x4C444801)},
      {"no found width", with(1, 0)},
      {"a found size beyond 16 bits", with(2, 0x10000)},
      {"more holders than words", with(3, 3)},
      {"a corrupt holder count", with(3, 0xffffffff)},
      {"a holder without a size", with(9, 0)},
      {"a window size beyond 16 bits", with(10, 0x10000)},
      {"cut short", std::vector<std::uint32_t>(words.begin(), words.begin() + 9)},
  };
  for (const auto& bad : not_records) EXPECT_FALSE(DecodeHolders(bad.words)) << bad.what;
}

}  // namespace
