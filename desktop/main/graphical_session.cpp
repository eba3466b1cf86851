/*
 * Works out which window systems the toolkit will try and whether one of them answers.
 * ReadSessionRequest reduces the environment's value and the arguments to an ordered list, and
 * SessionAnswers walks that list with the probes it is given, so no connection is opened here
 * directly.
 */
#include "graphical_session.h"

#include <cstdio>
#include <string_view>

namespace {

WindowSystem KindOf(std::string_view platform) {
  // A platform may carry options after a colon: "xcb:nograb".
  platform = platform.substr(0, platform.find(':'));
  if (platform == "xcb") return WindowSystem::kX11;
  // "wayland", "wayland-egl" and the other Wayland platforms.
  if (platform.substr(0, 7) == "wayland") return WindowSystem::kWayland;
  return WindowSystem::kOther;
}

// Empty entries are skipped: "wayland;;xcb:nograb" gives kWayland, kX11, while ";" gives an empty
// list, which ReadSessionRequest replaces with its default.
std::vector<WindowSystem> PlatformList(std::string_view list) {
  std::vector<WindowSystem> platforms;
  while (!list.empty()) {
    const std::size_t end = list.find(';');
    const std::string_view platform = list.substr(0, end);
    if (!platform.empty()) platforms.push_back(KindOf(platform));
    list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
  }
  return platforms;
}

// The toolkit reads "--platform" as "-platform", and so for every option of its own.
bool IsOption(std::string_view argument, std::string_view name) {
  // Only one dash is dropped: "--display" becomes "-display" and matches, but "---display" keeps
  // two and does not.
  if (argument.substr(0, 2) == "--") argument.remove_prefix(1);
  return argument.size() == name.size() + 1 && argument[0] == '-' && argument.substr(1) == name;
}

}  // namespace

SessionRequest ReadSessionRequest(const std::optional<std::string>& qt_qpa_platform, int argc,
                                  char** argv) {
  SessionRequest request;
  std::string_view list = qt_qpa_platform ? std::string_view(*qt_qpa_platform) : "";
  // Stops one short of the end because an option in last place has no value; ++i in the body steps
  // over a value so that it is not read as an option itself.
  for (int i = 1; i + 1 < argc; ++i) {
    if (IsOption(argv[i], "platform")) {
      list = argv[++i];
    } else if (IsOption(argv[i], "display")) {
      request.x_display = argv[++i];
    }
  }
  request.platforms = PlatformList(list);
  // The toolkit's own default on Linux.
  if (request.platforms.empty()) request.platforms.push_back(WindowSystem::kX11);
  return request;
}

// Returns at the first platform that answers, so later ones are not probed; an empty list gives
// false.
bool SessionAnswers(const SessionRequest& request, const SessionProbes& probes) {
  for (const WindowSystem platform : request.platforms) {
    switch (platform) {
      case WindowSystem::kX11:
        if (probes.x_server_answers(request.x_display ? request.x_display->c_str() : nullptr))
          return true;
        break;
      case WindowSystem::kWayland:
        if (probes.wayland_compositor_answers()) return true;
        break;
      case WindowSystem::kOther:
        return true;
    }
  }
  return false;
}

int ReportNoGraphicalSession(const ProgramIdentity& program) {
  std::fprintf(stderr,
               "%s: программе нужен графический сеанс (X11 или Wayland), но он не найден.\n"
               "%s: the program needs a graphical session (X11 or Wayland) and found none.\n",
               program.command, program.command);
  return 1;
}
