#include "hidden_frame_borders.h"

#include <windows.h>

#include <QWidget>
#include <QWindow>
#include <algorithm>

QMargins HiddenFrameBorders(QWidget& window) {
  const auto handle = reinterpret_cast<HWND>(window.winId());
  RECT outer{};
  RECT client{};
  POINT origin{0, 0};
  if (!GetWindowRect(handle, &outer) || !GetClientRect(handle, &client) ||
      !ClientToScreen(handle, &origin)) {
    return {};
  }
  // The whole non-client area around the client rectangle, as Windows counts it.
  const QMargins whole(origin.x - outer.left, origin.y - outer.top,
                       outer.right - (origin.x + client.right),
                       outer.bottom - (origin.y + client.bottom));
  const QWindow* qt_window = window.windowHandle();
  const QMargins qt_frame = qt_window != nullptr ? qt_window->frameMargins() : QMargins();
  const QMargins hidden = whole - qt_frame;
  // Never negative: where Qt counts more than Windows, Qt's frame stands.
  return {std::max(hidden.left(), 0), std::max(hidden.top(), 0), std::max(hidden.right(), 0),
          std::max(hidden.bottom(), 0)};
}
