/*
 * Checks how the window platform is picked from four environment variables. A table of sessions
 * goes through ChooseWindowPlatform directly, one parameterised test a row, without touching the
 * process environment. A separate test then sets the real variables, calls
 * UseWindowPlatformForSession and reads QT_QPA_PLATFORM back, so reading and writing the
 * environment is covered too.
 */
#include "window_platform.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>
#include <optional>
#include <ostream>
#include <string>

namespace {

using std::nullopt;

struct Case {
  const char* name;
  SessionEnvironment environment;
  // In the rows, nullopt means no platform is to be named: the user has set a non-empty one, or
  // nothing points to Wayland. Otherwise a non-empty DISPLAY gives "xcb;wayland", and an empty or
  // unset one gives "wayland".
  std::optional<std::string> platform;
};

// Fields: QT_QPA_PLATFORM, WAYLAND_DISPLAY, DISPLAY, XDG_SESSION_TYPE.
const Case kCases[] = {
    {"wayland_with_xwayland", {nullopt, "wayland-0", ":0", "wayland"}, "xcb;wayland"},
    {"wayland_with_xwayland_no_session_type", {nullopt, "wayland-0", ":1", nullopt}, "xcb;wayland"},
    {"empty_choice_is_no_choice", {"", "wayland-0", ":0", "wayland"}, "xcb;wayland"},
    {"session_type_alone_is_wayland", {nullopt, nullopt, ":0", "wayland"}, "xcb;wayland"},
    {"pure_wayland", {nullopt, "wayland-0", nullopt, "wayland"}, "wayland"},
    {"pure_wayland_empty_display", {nullopt, "wayland-1", "", nullopt}, "wayland"},
    {"pure_wayland_by_session_type", {nullopt, nullopt, nullopt, "wayland"}, "wayland"},
    {"user_wayland_wins", {"wayland", "wayland-0", ":0", "wayland"}, nullopt},
    {"user_xcb_wins", {"xcb", "wayland-0", nullopt, "wayland"}, nullopt},
    {"user_offscreen_wins", {"offscreen", "wayland-0", ":0", "wayland"}, nullopt},
    {"x11_session", {nullopt, nullopt, ":0", "x11"}, nullopt},
    {"x11_without_session_type", {nullopt, nullopt, ":0", nullopt}, nullopt},
    {"empty_wayland_display", {nullopt, "", ":0", "x11"}, nullopt},
    {"tty_session", {nullopt, nullopt, nullopt, "tty"}, nullopt},
    {"nothing_set_as_on_windows", {nullopt, nullopt, nullopt, nullopt}, nullopt},
};

// GoogleTest finds this by argument-dependent lookup and prints a failing row by its name instead
// of its bytes.
void PrintTo(const Case& session, std::ostream* out) { *out << session.name; }

class ChooseWindowPlatformTest : public testing::TestWithParam<Case> {};

TEST_P(ChooseWindowPlatformTest, Chooses) {
  EXPECT_EQ(ChooseWindowPlatform(GetParam().environment), GetParam().platform);
}

// The row names become test names, so they must be unique and hold just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Sessions, ChooseWindowPlatformTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// The choice reaches the variable the toolkit reads, and a user's own value is left as it is.
TEST(UseWindowPlatformForSessionTest, SetsTheVariableUnlessTheUserChose) {
  qunsetenv("XDG_SESSION_TYPE");
  qputenv("WAYLAND_DISPLAY", "wayland-7");
  qputenv("DISPLAY", ":7");
  qunsetenv("QT_QPA_PLATFORM");
  UseWindowPlatformForSession();
  EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), "xcb;wayland");

  qunsetenv("DISPLAY");
  // The call above wrote its own choice here; left in place, it would pass for the user's on the
  // next call.
  qunsetenv("QT_QPA_PLATFORM");
  UseWindowPlatformForSession();
  EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), "wayland");

  qputenv("DISPLAY", ":7");
  qputenv("QT_QPA_PLATFORM", "offscreen");
  UseWindowPlatformForSession();
  EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), "offscreen");
}

}  // namespace
