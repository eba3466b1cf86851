// X11: the window manager is told through the Motif hints which functions and decorations the
// frame has; moving is allowed and resizing is not, so no border can be dragged. Whether the
// maximise and minimise boxes are shown is then the window manager's choice. Other platforms of
// this build (Wayland, the offscreen one) get the toolkit's own frame.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "window_frame.h"

namespace {

// The Motif window manager hints, as the _MOTIF_WM_HINTS property carries them.
constexpr std::uint32_t kHintFunctions = 1u << 0;
constexpr std::uint32_t kHintDecorations = 1u << 1;
constexpr std::uint32_t kFunctionMove = 1u << 2;
constexpr std::uint32_t kFunctionMinimise = 1u << 3;
constexpr std::uint32_t kFunctionMaximise = 1u << 4;
constexpr std::uint32_t kFunctionClose = 1u << 5;
constexpr std::uint32_t kDecorBorder = 1u << 1;
constexpr std::uint32_t kDecorTitle = 1u << 3;
constexpr std::uint32_t kDecorMenu = 1u << 4;
constexpr std::uint32_t kDecorMinimise = 1u << 5;
constexpr std::uint32_t kDecorMaximise = 1u << 6;

// flags, functions, decorations, input mode, status.
using MotifHints = std::array<std::uint32_t, 5>;

MotifHints HintsFor(FrameKind kind) {
  if (kind == FrameKind::kDialog)
    return {kHintFunctions | kHintDecorations, kFunctionMove | kFunctionClose,
            kDecorBorder | kDecorTitle | kDecorMenu, 0, 0};
  return {kHintFunctions | kHintDecorations,
          kFunctionMove | kFunctionMinimise | kFunctionMaximise | kFunctionClose,
          kDecorBorder | kDecorTitle | kDecorMenu | kDecorMinimise | kDecorMaximise, 0, 0};
}

bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

}  // namespace

bool RequestFrame(QWidget& window, FrameKind kind) {
  if (!OnX11()) return true;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return false;
  const auto id = static_cast<xcb_window_t>(window.winId());

  static constexpr char kAtomName[] = "_MOTIF_WM_HINTS";
  xcb_generic_error_t* error = nullptr;
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, std::strlen(kAtomName), kAtomName), &error);
  std::free(error);
  if (atom == nullptr) return false;
  const xcb_atom_t hints_atom = atom->atom;
  std::free(atom);

  const MotifHints hints = HintsFor(kind);
  error = xcb_request_check(
      connection, xcb_change_property_checked(connection, XCB_PROP_MODE_REPLACE, id, hints_atom,
                                              hints_atom, 32, hints.size(), hints.data()));
  const bool taken = error == nullptr;
  std::free(error);
  return taken;
}

// A window manager that can maximise a window it may not resize does so; one that cannot leaves
// the maximise box dead, as a fixed size would. Elsewhere the size stays fixed, since a compositor
// or the toolkit's own frame would let the border be dragged.
bool MaximisesWithoutSizingBorder() {
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("xcb") || platform == QLatin1String("offscreen");
}

// On X11 (and offscreen) Qt's frame is the window manager's whole frame.
QMargins HiddenFrameBorders(QWidget&) { return {}; }
