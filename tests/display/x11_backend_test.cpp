// The X11 backend against real servers. tests/support/with-x.sh starts the server and names it in
// WITH_X_SERVER; the cases for the other server skip themselves.
// GoogleTest comes before Xlib, whose macros (None, Status, Bool) would clash with its names.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <X11/Xlib.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "saved_display_size.h"
#include "screen_resolution.h"
#include "x11_error_trap.h"

void PrintTo(const ScreenSize& size, std::ostream* os) { *os << size.width << "x" << size.height; }

namespace {

constexpr ScreenSize kStart{1920, 1080};

std::string Shell(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return out;
  }
  std::array<char, 4096> buffer;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
    out.append(buffer.data(), n);
  const int status = pclose(pipe);
  EXPECT_EQ(status, 0) << command << " failed:\n" << out;
  return out;
}

std::string XrandrQuery() { return Shell("xrandr --query 2>&1"); }

// The screen size as xrandr reports it ("Screen 0: minimum ..., current W x H, maximum ...").
ScreenSize XrandrScreen() {
  const std::string query = XrandrQuery();
  std::smatch m;
  if (!std::regex_search(query, m, std::regex(R"(current (\d+) x (\d+))"))) {
    ADD_FAILURE() << "no screen size in:\n" << query;
    return {};
  }
  return {std::stoi(m[1]), std::stoi(m[2])};
}

// The geometry of the one connected output ("DUMMY0 connected primary 1024x768+0+0 ...").
std::string XrandrOutputGeometry() {
  const std::string query = XrandrQuery();
  std::smatch m;
  if (!std::regex_search(query, m, std::regex(R"( connected (?:primary )?(\d+x\d+\+\d+\+\d+))")))
    return "none";
  return m[1];
}

std::string Geometry(ScreenSize size) {
  return std::to_string(size.width) + "x" + std::to_string(size.height) + "+0+0";
}

// The core protocol's screen size, through a connection of its own.
ScreenSize XlibScreen() {
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    ADD_FAILURE() << "cannot open the display";
    return {};
  }
  const ScreenSize size{DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d))};
  XCloseDisplay(d);
  return size;
}

// The connections this process has made to the server so far, as the server's audit log lists them.
int ConnectionsOfThisProcess() {
  const char* log = std::getenv("WITH_X_OUTPUT");
  if (log == nullptr) {
    ADD_FAILURE() << "runs under tests/support/with-x.sh, which names the server's log";
    return -1;
  }
  std::ifstream lines(log);
  const std::string mark = "pid=" + std::to_string(getpid()) + " )";
  int connections = 0;
  for (std::string line; std::getline(lines, line);)
    if (line.find(mark) != std::string::npos && line.find("connected") != std::string::npos)
      ++connections;
  return connections;
}

bool ServerIs(const char* name) {
  const char* server = std::getenv("WITH_X_SERVER");
  return server != nullptr && std::strcmp(server, name) == 0;
}

class XorgDummy : public testing::Test {
 protected:
  void SetUp() override {
    if (!ServerIs("xorg")) GTEST_SKIP() << "runs under tests/support/with-x.sh xorg";
    // Every case starts where the server starts, whatever the case before it left.
    Shell("xrandr --output DUMMY0 --primary --mode 1920x1080");
    ASSERT_EQ(XrandrScreen(), kStart);
  }
};

TEST_F(XorgDummy, SwitchIsSeenByXrandrAndTheRestoreBringsTheStartBack) {
  for (const ScreenSize target : {ScreenSize{1152, 864}, ScreenSize{1024, 768}, kStart}) {
    SCOPED_TRACE(Geometry(target));
    SavedDisplaySize saved;
    saved.SaveAndSwitch(static_cast<std::uint16_t>(target.width),
                        static_cast<std::uint16_t>(target.height));
    EXPECT_EQ(saved.SavedWidth(), kStart.width);
    EXPECT_EQ(saved.SavedHeight(), kStart.height);
    EXPECT_EQ(XrandrScreen(), target);
    EXPECT_EQ(XrandrOutputGeometry(), Geometry(target));
    EXPECT_EQ(XlibScreen(), target) << "the screen itself takes the new size";
    EXPECT_EQ(CurrentScreenSize(), target);

    saved.Restore();
    EXPECT_EQ(XrandrScreen(), kStart);
    EXPECT_EQ(XrandrOutputGeometry(), Geometry(kStart));
    EXPECT_EQ(XlibScreen(), kStart);
  }
}

TEST_F(XorgDummy, ASizeNotOfferedIsRefusedAndChangesNothing) {
  for (const char* from : {"1920x1080", "1024x768"}) {
    Shell(std::string("xrandr --output DUMMY0 --mode ") + from);
    const std::string before = XrandrQuery();
    for (const ScreenSize size :
         {ScreenSize{800, 600}, ScreenSize{1280, 1024}, ScreenSize{1920, 1081}, ScreenSize{0, 0},
          ScreenSize{65535, 65535}}) {
      SetScreenResolution(static_cast<std::uint16_t>(size.width),
                          static_cast<std::uint16_t>(size.height));
      EXPECT_EQ(XrandrQuery(), before) << "from " << from << " asking " << Geometry(size);
    }
  }
}

TEST_F(XorgDummy, TheCurrentSizeIsAskedAfreshEachTime) {
  EXPECT_EQ(CurrentScreenSize(), kStart);
  Shell("xrandr --output DUMMY0 --mode 1152x864");
  EXPECT_EQ(CurrentScreenSize(), (ScreenSize{1152, 864}));
  Shell("xrandr --output DUMMY0 --mode 1024x768");
  EXPECT_EQ(CurrentScreenSize(), (ScreenSize{1024, 768}));
}

// A program holding the display makes one connection for it: the switch, the size reads while it
// holds (the window's centring), and the restore all go over its holder's connection, and still
// see the server as it is now.
TEST_F(XorgDummy, WhileHeldEverythingGoesOverTheHoldersOneConnection) {
  const int before = ConnectionsOfThisProcess();
  SavedDisplaySize saved;
  saved.SaveAndSwitch(1152, 864);
  EXPECT_EQ(ConnectionsOfThisProcess(), before + 1) << "the switch";
  EXPECT_EQ(CurrentScreenSize(), (ScreenSize{1152, 864}));
  Shell("xrandr --output DUMMY0 --mode 1024x768");
  EXPECT_EQ(CurrentScreenSize(), (ScreenSize{1024, 768}));
  saved.Restore();
  EXPECT_EQ(XrandrScreen(), kStart);
  EXPECT_EQ(ConnectionsOfThisProcess(), before + 1) << "the size reads and the restore";
  // Held no more: a read connects again.
  EXPECT_EQ(CurrentScreenSize(), kStart);
  EXPECT_EQ(ConnectionsOfThisProcess(), before + 2);
}

TEST_F(XorgDummy, WithoutAPrimaryOutputTheFirstLitOneIsSwitched) {
  Shell("xrandr --noprimary");
  ASSERT_EQ(XrandrQuery().find(" primary "), std::string::npos);
  EXPECT_EQ(CurrentScreenSize(), kStart);
  SetScreenResolution(1024, 768);
  EXPECT_EQ(XrandrOutputGeometry(), "1024x768+0+0");
  EXPECT_EQ(XrandrScreen(), (ScreenSize{1024, 768}));
}

std::string SessionRecord() { return Shell("xprop -root _ASTRONOMY_LESSON_DISPLAY_HOLDERS 2>&1"); }

// Holders in one process stand for programs: each has a connection and a marker window of its
// own, and one destroyed without its restore is gone as a killed program is.
TEST_F(XorgDummy, HoldersShareTheRecordAndADeadOneIsDropped) {
  auto lensdeck = std::make_unique<SavedDisplaySize>();
  lensdeck->SaveAndSwitch(1152, 864);
  SavedDisplaySize sizeladder;
  sizeladder.SaveAndSwitch(1024, 768);
  EXPECT_NE(SessionRecord().find("= 1279543298, 1920, 1080, 2,"), std::string::npos)
      << SessionRecord();
  lensdeck->Restore();
  EXPECT_EQ(XrandrScreen(), (ScreenSize{1024, 768})) << "the newest holder's size stays";

  auto killed = std::make_unique<SavedDisplaySize>();
  killed->SaveAndSwitch(1152, 864);
  killed.reset();
  EXPECT_EQ(XrandrScreen(), (ScreenSize{1152, 864})) << "nothing restores for a killed holder";
  sizeladder.Restore();
  EXPECT_EQ(XrandrScreen(), kStart);
  EXPECT_NE(SessionRecord().find("not found"), std::string::npos) << SessionRecord();
}

// Waits up to two seconds for news on the holder's handle.
bool NewsArrives(const SavedDisplaySize& holder) {
  if (holder.NewsQueued()) return true;
  const std::vector<std::intptr_t> handles = holder.NewsHandles();
  if (handles.size() != 1) return false;
  pollfd watched{static_cast<int>(handles[0]), POLLIN, 0};
  return poll(&watched, 1, 2000) == 1;
}

// A holder killed while another runs is news to the other at once, which gives the display its own
// size; a window destroyed by another client is news too.
TEST_F(XorgDummy, AHoldersEndAndTheWindowsDestructionAreNewsToTheOthers) {
  SavedDisplaySize lensdeck;
  lensdeck.SaveAndSwitch(1152, 864, {1087, 780});
  ASSERT_EQ(lensdeck.NewsHandles().size(), 1u) << "the connection's socket";
  auto sizeladder = std::make_unique<SavedDisplaySize>();
  sizeladder->SaveAndSwitch(1024, 768, {894, 592});
  // The record rewritten by the newer holder: its mark is watched from now on.
  ASSERT_TRUE(NewsArrives(lensdeck));
  EXPECT_FALSE(lensdeck.TakeNews());
  EXPECT_EQ(XrandrScreen(), (ScreenSize{1024, 768}));
  sizeladder.reset();
  ASSERT_TRUE(NewsArrives(lensdeck)) << "the killed holder's end is not news";
  EXPECT_FALSE(lensdeck.TakeNews());
  EXPECT_EQ(XrandrScreen(), (ScreenSize{1152, 864})) << "the display takes the live holder's size";

  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  const Window window = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 10, 10, 0, 0, 0);
  XSync(other, False);
  lensdeck.WatchWindow(window);
  while (lensdeck.NewsQueued()) EXPECT_FALSE(lensdeck.TakeNews());
  XDestroyWindow(other, window);
  XSync(other, False);
  ASSERT_TRUE(NewsArrives(lensdeck));
  EXPECT_TRUE(lensdeck.TakeNews()) << "the window's destruction is not news";
  XCloseDisplay(other);
  lensdeck.Restore();
  EXPECT_EQ(XrandrScreen(), kStart);
  EXPECT_NE(SessionRecord().find("not found"), std::string::npos) << SessionRecord();
}

TEST_F(XorgDummy, ARecordThatIsNotOursReadsAsNone) {
  Shell(
      "xprop -root -f _ASTRONOMY_LESSON_DISPLAY_HOLDERS 32c "
      "-set _ASTRONOMY_LESSON_DISPLAY_HOLDERS 7,1152,864,9");
  SavedDisplaySize saved;
  saved.SaveAndSwitch(1024, 768);
  saved.Restore();
  EXPECT_EQ(XrandrScreen(), kStart);
  EXPECT_NE(SessionRecord().find("not found"), std::string::npos) << SessionRecord();
}

int caller_handler_calls = 0;
int CallerHandler(Display*, XErrorEvent*) {
  ++caller_handler_calls;
  return 0;
}

TEST_F(XorgDummy, TheCallersErrorHandlerIsBackInPlaceAfterwards) {
  const XErrorHandler original = XSetErrorHandler(CallerHandler);
  SetScreenResolution(1024, 768);
  SetScreenResolution(800, 600);
  static_cast<void>(CurrentScreenSize());
  EXPECT_EQ(XSetErrorHandler(original), &CallerHandler);
  EXPECT_EQ(caller_handler_calls, 0);
}

TEST(Xvfb, EverySwitchIsRefusedAndNothingBreaks) {
  if (!ServerIs("xvfb")) GTEST_SKIP() << "runs under tests/support/with-x.sh xvfb";
  const std::string before = XrandrQuery();
  ASSERT_EQ(XrandrScreen(), kStart);
  for (const ScreenSize target :
       {ScreenSize{1152, 864}, ScreenSize{1024, 768}, ScreenSize{800, 600}}) {
    SCOPED_TRACE(Geometry(target));
    SavedDisplaySize saved;
    saved.SaveAndSwitch(static_cast<std::uint16_t>(target.width),
                        static_cast<std::uint16_t>(target.height));
    EXPECT_EQ(saved.SavedWidth(), kStart.width);
    EXPECT_EQ(CurrentScreenSize(), kStart);
    EXPECT_EQ(XrandrQuery(), before);
    saved.Restore();
    EXPECT_EQ(XrandrQuery(), before);
    EXPECT_EQ(XlibScreen(), kStart);
  }
}

// A BadPixmap, which Xlib's default handler would answer by ending the process.
TEST(X11ErrorTrap, CountsAProtocolErrorInsteadOfEndingTheProcess) {
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) GTEST_SKIP() << "needs an X server";
  caller_handler_calls = 0;
  const XErrorHandler original = XSetErrorHandler(CallerHandler);
  {
    X11ErrorTrap trap(d);
    EXPECT_TRUE(trap.AllSucceeded());
    XFreePixmap(d, 0x1fffffff);
    EXPECT_FALSE(trap.AllSucceeded());
    XFreePixmap(d, 0x1ffffffe);  // still in flight when the trap ends
  }
  EXPECT_EQ(XSetErrorHandler(original), &CallerHandler);
  EXPECT_EQ(caller_handler_calls, 0);
  XCloseDisplay(d);
}

// Without a reachable X server (none named, none listening, a Wayland-only session) nothing can be
// switched: requests are refused without a word and the current size reads as 0 x 0.
TEST(NoXServer, RequestsAreRefusedSilently) {
  const char* kept = std::getenv("DISPLAY");
  const std::string saved_display = kept != nullptr ? kept : "";
  const struct {
    const char* what;
    const char* display;
    const char* wayland;
  } sessions[] = {
      {"DISPLAY unset", nullptr, nullptr},
      {"DISPLAY empty", "", nullptr},
      {"nobody listening", ":4321", nullptr},
      {"Wayland only", nullptr, "wayland-0"},
  };
  for (const auto& session : sessions) {
    SCOPED_TRACE(session.what);
    session.display != nullptr ? setenv("DISPLAY", session.display, 1) : unsetenv("DISPLAY");
    session.wayland != nullptr ? setenv("WAYLAND_DISPLAY", session.wayland, 1)
                               : unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(CurrentScreenSize(), (ScreenSize{0, 0}));
    SavedDisplaySize saved;
    saved.SaveAndSwitch(1152, 864);
    saved.Restore();
    EXPECT_EQ(saved.SavedWidth(), 0);
  }
  unsetenv("WAYLAND_DISPLAY");
  kept != nullptr ? setenv("DISPLAY", saved_display.c_str(), 1) : unsetenv("DISPLAY");
  if (kept != nullptr) {
    EXPECT_NE(CurrentScreenSize(), (ScreenSize{0, 0})) << "the server is reached again";
  }
}

}  // namespace
