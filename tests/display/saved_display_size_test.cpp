/*
 * Checks SavedDisplaySize against a RecordingDisplay, which keeps the requests made to it in place
 * of switching a real screen. Each test sets the display up through ScopedDisplayBackend before
 * any save, since SavedDisplaySize is handed no display itself. SaveAndSwitch notes the size it
 * finds and asks for the new one. Restore then goes by the session's shared record, so with
 * several windows open the order of closing decides the requests.
 */
#include "saved_display_size.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "recording_display.h"

void PrintTo(const ScreenSize& size, std::ostream* os) { *os << size.width << "x" << size.height; }

namespace {

constexpr ScreenSize kLensdeck{1152, 864};
constexpr ScreenSize kSizeladder{1024, 768};

struct Scenario {
  const char* what;
  ScreenSize start;
  ScreenSize target;
  bool refuse = false;
  std::optional<ScreenSize> changed_by_user;  // while the window is open
  // What the display must have been asked for, in order, the restore included; a refused request
  // counts too.
  std::vector<ScreenSize> requests;
};

TEST(SavedDisplaySize, SavesSwitchesAndRestoresTheSizeFoundAtStart) {
  // clang-format off
  const Scenario runs[] = {
      {"Lensdeck", {1920, 1080}, kLensdeck, false, {}, {kLensdeck, {1920, 1080}}},
      {"Sizeladder", {1920, 1080}, kSizeladder, false, {}, {kSizeladder, {1920, 1080}}},
      {"already at the target: both requests are still made", kLensdeck, kLensdeck, false, {},
       {kLensdeck, kLensdeck}},
      {"refused switch: the restore asks for the unchanged size", {1600, 900}, kSizeladder, true,
       {}, {kSizeladder, {1600, 900}}},
      {"changed by the user: the restore asks for the size saved at start", {1920, 1080},
       kLensdeck, false, ScreenSize{1280, 1024}, {kLensdeck, {1920, 1080}}},
  };
  // clang-format on
  for (const Scenario& run : runs) {
    SCOPED_TRACE(run.what);
    RecordingDisplay display(run.start);
    ScopedDisplayBackend scoped(display);
    display.RefuseRequests(run.refuse);
    SavedDisplaySize saved;

    saved.SaveAndSwitch(static_cast<std::uint16_t>(run.target.width),
                        static_cast<std::uint16_t>(run.target.height));
    EXPECT_EQ(saved.SavedWidth(), run.start.width);
    EXPECT_EQ(saved.SavedHeight(), run.start.height);
    ASSERT_EQ(display.requests().size(), 1u);
    // This change is not a request: the 1280x1024 case must still end with 1152x864 and 1920x1080
    // as the only two.
    if (run.changed_by_user) display.ChangeFromOutside(*run.changed_by_user);

    saved.Restore();
    EXPECT_EQ(display.requests(), run.requests);
    EXPECT_EQ(saved.SavedWidth(), run.start.width) << "no failure or change touches the save";
  }
}

// Two programs' windows share the session's record, as two processes on one desktop do.
TEST(SavedDisplaySize, TwoProgramsLeaveTheNewestOpenOnesSizeThenTheSizeFound) {
  for (const bool lensdeck_closes_first : {true, false}) {
    SCOPED_TRACE(lensdeck_closes_first ? "Lensdeck closed first" : "Sizeladder closed first");
    RecordingDisplay display({1920, 1080});
    ScopedDisplayBackend scoped(display);
    SavedDisplaySize lensdeck, sizeladder;

    lensdeck.SaveAndSwitch(1152, 864);
    sizeladder.SaveAndSwitch(1024, 768);
    EXPECT_EQ(sizeladder.SavedWidth(), 1152) << "each still reads the size it finds";
    EXPECT_EQ(sizeladder.SavedHeight(), 864);
    // The record keeps the size found before the first program, while each window keeps what it
    // saw itself. Sizeladder saved 1152x864, yet when it closes last it asks for 1920x1080.
    EXPECT_EQ(display.session_record().found, (ScreenSize{1920, 1080}));
    (lensdeck_closes_first ? lensdeck : sizeladder).Restore();
    EXPECT_EQ(display.CurrentSize(), lensdeck_closes_first ? kSizeladder : kLensdeck);
    (lensdeck_closes_first ? sizeladder : lensdeck).Restore();

    std::vector<ScreenSize> expected = {kLensdeck, kSizeladder, {1920, 1080}};
    // With Lensdeck closed first, Sizeladder's size already shows and no request is made, so there
    // are three in all. With Sizeladder closed first, the display must return to 1152x864, a
    // fourth request that comes before the last.
    if (!lensdeck_closes_first) expected.insert(expected.begin() + 2, kLensdeck);
    EXPECT_EQ(display.requests(), expected);
    EXPECT_TRUE(display.session_record().holders.empty());
  }
}

TEST(SavedDisplaySize, AfterAKilledProgramTheNextOneBringsBackTheSizeFoundBeforeIt) {
  RecordingDisplay display({1920, 1080});
  ScopedDisplayBackend scoped(display);
  auto killed = std::make_unique<SavedDisplaySize>();
  killed->SaveAndSwitch(1152, 864);
  killed.reset();  // gone without its restore
  EXPECT_EQ(display.requests(), (std::vector<ScreenSize>{kLensdeck}));

  // Finds the dead window's 1152x864 still showing and saves that, but its restore goes to
  // 1920x1080, the size found before the dead one.
  SavedDisplaySize next;
  next.SaveAndSwitch(1152, 864);
  EXPECT_EQ(next.SavedWidth(), 1152);
  next.Restore();
  const std::vector<ScreenSize> expected = {kLensdeck, kLensdeck, {1920, 1080}};
  EXPECT_EQ(display.requests(), expected);
}

// Killed while others run: the news of its end gives the display the newest live one's size, and
// the last to close still brings back the size found before the first.
TEST(SavedDisplaySize, AKilledProgramsEndIsNewsToTheOthers) {
  RecordingDisplay display({1920, 1080});
  ScopedDisplayBackend scoped(display);
  SavedDisplaySize lensdeck;
  lensdeck.SaveAndSwitch(1152, 864, {1087, 780});
  SavedDisplaySize sizeladder;
  sizeladder.SaveAndSwitch(1024, 768, {894, 592});
  auto killed = std::make_unique<SavedDisplaySize>();
  killed->SaveAndSwitch(1152, 864, {1087, 780});
  EXPECT_FALSE(lensdeck.NewsQueued());
  killed.reset();
  ASSERT_TRUE(lensdeck.NewsQueued());
  // TakeNews is called for its effect as well as its result: with it comes the fourth request,
  // 1024x768, after the three made by the starts.
  EXPECT_FALSE(lensdeck.TakeNews()) << "no window was destroyed";
  EXPECT_EQ(display.CurrentSize(), kSizeladder) << "the newest live holder's size";
  ASSERT_TRUE(sizeladder.NewsQueued());
  sizeladder.TakeNews();
  EXPECT_EQ(display.requests().size(), 4u) << "the second to hear of it has nothing to change";
  sizeladder.Restore();
  EXPECT_EQ(display.CurrentSize(), kLensdeck);
  lensdeck.Restore();
  // Three starts, one switch for the news, then two restores: the first falls back to Lensdeck's
  // size, the second to the size found.
  const std::vector<ScreenSize> expected = {kLensdeck,   kSizeladder, kLensdeck,
                                            kSizeladder, kLensdeck,   {1920, 1080}};
  EXPECT_EQ(display.requests(), expected);
  EXPECT_TRUE(display.session_record().holders.empty());
}

TEST(SavedDisplaySize, RestoresOnlyAfterASaveAndOnlyOnce) {
  RecordingDisplay display({1920, 1080});
  ScopedDisplayBackend scoped(display);
  SavedDisplaySize never_saved;
  never_saved.Restore();
  EXPECT_TRUE(display.requests().empty()) << "a window that never saved restores nothing";
  EXPECT_EQ(never_saved.SavedWidth(), 0);
  EXPECT_EQ(never_saved.SavedHeight(), 0);

  SavedDisplaySize saved;
  saved.SaveAndSwitch(1024, 768);
  saved.Restore();
  // The first Restore has used up the save, so this one must make no request.
  saved.Restore();
  const std::vector<ScreenSize> expected = {kSizeladder, {1920, 1080}};
  EXPECT_EQ(display.requests(), expected);
}

TEST(SavedDisplaySize, KeepsTheLow16BitsOfA32BitSize) {
  // Saved sizes are 16 bits wide: 70000 is 0x11170 and keeps 0x1170, or 4464; 132152 keeps 0x0438,
  // or 1080. The restore then asks for 4464x1080, not for the full size found.
  RecordingDisplay display({0x11170, 0x20438});  // 70000 x 132152
  ScopedDisplayBackend scoped(display);
  SavedDisplaySize saved;
  saved.SaveAndSwitch(1152, 864);
  EXPECT_EQ(saved.SavedWidth(), 0x1170);
  EXPECT_EQ(saved.SavedHeight(), 0x0438);
  saved.Restore();
  EXPECT_EQ(display.requests().back(), (ScreenSize{0x1170, 0x0438}));
}

}  // namespace
