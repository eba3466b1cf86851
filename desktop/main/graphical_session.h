#pragma once
// Whether the window system the toolkit is about to start on answers. Without one the toolkit
// ends the program with its own English message and an abort (a core dump where those are kept);
// the programs look first and say so plainly.
#include <optional>
#include <string>
#include <vector>

#include "program_identity.h"

enum class WindowSystem { kX11, kWayland, kOther };

// What the toolkit will try, in order: the platforms of QT_QPA_PLATFORM's list, or of the last
// -platform argument, which overrides it, or else its default, X11; and the X display that a
// -display argument names in place of DISPLAY.
struct SessionRequest {
  std::vector<WindowSystem> platforms;
  std::optional<std::string> x_display;
};

SessionRequest ReadSessionRequest(const std::optional<std::string>& qt_qpa_platform, int argc,
                                  char** argv);

// Whether one of the requested platforms can start: an X11 one whose server accepts the
// connection (x_display, or DISPLAY when that is empty), a Wayland one whose compositor does, or
// any other (offscreen, VNC, a framebuffer), which the toolkit starts on its own terms.
struct SessionProbes {
  bool (*x_server_answers)(const char* display);
  bool (*wayland_compositor_answers)();
};
bool SessionAnswers(const SessionRequest& request, const SessionProbes& probes);

// The check for this process, from its environment (after the window platform has been chosen
// for the session) and arguments, against the real servers (graphical_session_posix.cpp).
#ifdef _WIN32
// A Windows program always starts on the desktop of the session that runs it.
inline bool GraphicalSessionFound(int, char**) { return true; }
#else
bool GraphicalSessionFound(int argc, char** argv);
#endif

// Writes to standard error one line in Russian and one in English saying that the program needs
// a graphical session and found none. Returns the exit code for that, 1.
int ReportNoGraphicalSession(const ProgramIdentity& program);
