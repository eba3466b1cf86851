#pragma once
// Which of the toolkit's window-system platforms a program asks for, chosen from the session's
// environment before the application object is built.
#include <optional>
#include <string>

// The environment variables the choice reads; an unset variable is std::nullopt.
struct SessionEnvironment {
  std::optional<std::string> qt_qpa_platform;   // QT_QPA_PLATFORM
  std::optional<std::string> wayland_display;   // WAYLAND_DISPLAY
  std::optional<std::string> display;           // DISPLAY
  std::optional<std::string> xdg_session_type;  // XDG_SESSION_TYPE
};

// The platform list to ask for, or std::nullopt to leave the toolkit's own choice alone.
// - A platform the user named (a non-empty QT_QPA_PLATFORM) always stands.
// - A Wayland session (WAYLAND_DISPLAY set, or XDG_SESSION_TYPE "wayland") that also offers
//   XWayland (DISPLAY set) gives "xcb;wayland": the window goes through XWayland, where the window
//   manager places it, keeps it above and frames it as on X11; Wayland is the fall-back should
//   the X server not answer.
// - A Wayland session without XWayland gives "wayland".
// - Anything else (an X11 session, Windows) gives std::nullopt.
// Empty variables count as unset, as the toolkit and the Wayland library treat them.
std::optional<std::string> ChooseWindowPlatform(const SessionEnvironment& environment);

// Reads the process's environment, and where ChooseWindowPlatform names a platform, sets
// QT_QPA_PLATFORM to it. Call before the application object is built.
void UseWindowPlatformForSession();
