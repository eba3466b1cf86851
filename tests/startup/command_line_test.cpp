// The answers to --version and --help, and which window systems are asked for and found before
// the application object exists.
#include "command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "graphical_session.h"

namespace {

constexpr ProgramIdentity kProgram{"lensdeck", "org.astrolesson.Lensdeck", "Слайды.\n"};

const std::string kVersion = "lensdeck " LESSON_VERSION "\n";
const std::string kHelp =
    "Использование: lensdeck [--help | --version]\n\nСлайды.\n\n"
    "  --help     показать эту справку и выйти\n"
    "  --version  показать название и версию программы и выйти\n";

std::vector<char*> Argv(std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  return argv;
}

TEST(CommandLine, AnswersTheFirstOfVersionAndHelpAndIgnoresEverythingElse) {
  const struct {
    std::vector<std::string> arguments;
    std::optional<std::string> answer;
  } cases[] = {
      {{"lensdeck"}, std::nullopt},
      {{"lensdeck", "--version"}, kVersion},
      {{"lensdeck", "--help"}, kHelp},
      {{"lensdeck", "--help", "--version"}, kHelp},
      {{"lensdeck", "--version", "--help"}, kVersion},
      {{"lensdeck", "-platform", "offscreen", "stray", "--version"}, kVersion},
      {{"lensdeck", "-version", "-help", "-h", "help", "--versions", "--help=all"}, std::nullopt},
      // The program's own name in argv[0] is no argument.
      {{"--help"}, std::nullopt},
  };
  for (auto& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    std::vector<char*> argv = Argv(arguments);
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    EXPECT_EQ(CommandLineAnswer(kProgram, static_cast<int>(arguments.size()), argv.data()),
              c.answer);
  }
}

// The probes of one case: which servers answer, and what the X probe was asked for.
struct Servers {
  bool x = false;
  bool wayland = false;
  std::vector<std::string> x_asked;
};
Servers* servers = nullptr;

bool XAnswers(const char* display) {
  servers->x_asked.push_back(display == nullptr ? "DISPLAY" : display);
  return servers->x;
}
bool WaylandAnswers() { return servers->wayland; }

TEST(GraphicalSession, IsFoundWhenTheFirstPlatformThatCanStartAnswers) {
  const std::optional<std::string> unset;
  const struct {
    std::optional<std::string> qt_qpa_platform;
    std::vector<std::string> arguments;
    bool x, wayland;
    bool found;
    std::vector<std::string> x_asked;
  } cases[] = {
      // The toolkit's default is X11, by DISPLAY.
      {unset, {}, false, true, false, {"DISPLAY"}},
      {unset, {}, true, false, true, {"DISPLAY"}},
      {"", {}, false, false, false, {"DISPLAY"}},
      {";;", {}, true, false, true, {"DISPLAY"}},
      // A Wayland session with XWayland: either will do, X11 first.
      {"xcb;wayland", {}, false, true, true, {"DISPLAY"}},
      {"xcb;wayland", {}, true, false, true, {"DISPLAY"}},
      {"xcb;wayland", {}, false, false, false, {"DISPLAY"}},
      {"wayland", {}, false, false, false, {}},
      {"wayland-egl", {}, false, true, true, {}},
      {"xcb:nograb", {}, false, false, false, {"DISPLAY"}},
      // Platforms that need neither server.
      {"offscreen", {}, false, false, true, {}},
      {"minimal;xcb", {}, false, false, true, {}},
      {"xcb;offscreen", {}, false, false, true, {"DISPLAY"}},
      // The toolkit's own arguments: -platform overrides the environment, the last one counts;
      // -display names the X server.
      {"offscreen", {"-platform", "xcb"}, false, false, false, {"DISPLAY"}},
      {"xcb", {"--platform", "wayland", "-platform", "offscreen"}, false, false, true, {}},
      {unset, {"-display", ":7"}, true, false, true, {":7"}},
      {unset, {"--display", ":7", "-display", ":8"}, false, false, false, {":8"}},
      {unset, {"-platform"}, false, false, false, {"DISPLAY"}},
      {unset, {"-platformtheme", "offscreen", "-displayx", ":7"}, false, false, false, {"DISPLAY"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"lensdeck"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    std::vector<char*> argv = Argv(arguments);
    SCOPED_TRACE(c.qt_qpa_platform.value_or("(unset)") + " " +
                 ::testing::PrintToString(c.arguments));
    Servers answering{c.x, c.wayland, {}};
    servers = &answering;
    const SessionRequest request =
        ReadSessionRequest(c.qt_qpa_platform, static_cast<int>(arguments.size()), argv.data());
    EXPECT_EQ(SessionAnswers(request, {XAnswers, WaylandAnswers}), c.found);
    EXPECT_EQ(answering.x_asked, c.x_asked);
    servers = nullptr;
  }
}

}  // namespace
