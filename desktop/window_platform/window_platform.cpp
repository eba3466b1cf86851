/*
 * Takes a snapshot of four session variables, picks a platform list from it and writes that back
 * to the environment. The choice depends on the snapshot alone, so it can be run on made-up
 * values.
 */
#include "window_platform.h"

#include <QByteArray>
#include <QtGlobal>

namespace {

bool IsSet(const std::optional<std::string>& variable) {
  return variable.has_value() && !variable->empty();
}

std::optional<std::string> Read(const char* name) {
  if (!qEnvironmentVariableIsSet(name)) return std::nullopt;
  return qgetenv(name).toStdString();
}

}  // namespace

std::optional<std::string> ChooseWindowPlatform(const SessionEnvironment& environment) {
  if (IsSet(environment.qt_qpa_platform)) return std::nullopt;
  // XDG_SESSION_TYPE must match exactly, while any non-empty WAYLAND_DISPLAY is enough.
  const bool wayland_session =
      IsSet(environment.wayland_display) || environment.xdg_session_type == "wayland";
  if (!wayland_session) return std::nullopt;
  if (IsSet(environment.display)) return "xcb;wayland";
  return "wayland";
}

void UseWindowPlatformForSession() {
  const SessionEnvironment environment{Read("QT_QPA_PLATFORM"), Read("WAYLAND_DISPLAY"),
                                       Read("DISPLAY"), Read("XDG_SESSION_TYPE")};
  // Without a choice the variable is left untouched.
  if (const std::optional<std::string> platform = ChooseWindowPlatform(environment))
    qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*platform));
}
