// Windows: Qt gives every top-level window a sizing border (WS_THICKFRAME) unless it is a
// fixed-size dialog. With it Windows lets an edge or a corner be dragged, and a window manager
// that frames the window in Windows' stead (Wine's X11 driver) makes its own frame resizable too;
// a border that merely answers the hit test as plain border stops neither. So both frames are
// Qt's fixed dialog frame, made with the window, which Qt measures and places as it should; the
// single frame then gets back the maximise box that Qt leaves out of a fixed frame, so the box, a
// double click on the title bar and the system menu still maximise the window to the screen.
// Whenever Qt sets the style again the box stays and the sizing border stays out, and the system
// menu's sizing command is refused. While the window is maximised it has the sizing border, as a
// maximised window has on Windows: nothing can drag it then, and a window manager that would not
// maximise a frame it may not resize maximises it and keeps Windows' maximised state, which Qt
// confirms by placing the maximised window again.
#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QObject>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "window_frame.h"

namespace {

class MaximiseBoxWithoutSizingBorder : public QObject, public QAbstractNativeEventFilter {
 public:
  MaximiseBoxWithoutSizingBorder(QWidget& window, HWND handle) : QObject(&window), handle_(handle) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~MaximiseBoxWithoutSizingBorder() override {
    QCoreApplication::instance()->removeNativeEventFilter(this);
  }
  MaximiseBoxWithoutSizingBorder(const MaximiseBoxWithoutSizingBorder&) = delete;
  MaximiseBoxWithoutSizingBorder& operator=(const MaximiseBoxWithoutSizingBorder&) = delete;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override {
    if (type != "windows_generic_MSG") return false;
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->hwnd != handle_) return false;
    if (msg->message == WM_STYLECHANGING && msg->wParam == static_cast<WPARAM>(GWL_STYLE)) {
      // The new style goes ahead with these two changes.
      auto* change = reinterpret_cast<STYLESTRUCT*>(msg->lParam);
      change->styleNew = Fixed(change->styleNew, maximised_);
      return false;
    }
    if (msg->message == WM_SIZE && msg->wParam == SIZE_RESTORED && maximised_) {
      // Restored without the restore command (Windows restores a maximised window that is
      // dragged by its title bar): the fixed border comes back around the same outer rectangle.
      SetMaximised(false);
      SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER |
                       SWP_NOACTIVATE);
      return false;
    }
    if (msg->message != WM_SYSCOMMAND) return false;
    switch (msg->wParam & 0xFFF0) {
      case SC_SIZE:
        *result = 0;
        return true;
      case SC_MAXIMIZE:
        // Maximised, the window has the sizing border that a maximised window cannot be
        // dragged by: a window manager that frames it in Windows' stead then maximises its own
        // frame as well, instead of refusing, and keeps the two in step.
        if (!IsZoomed(handle_)) SetMaximised(true);
        return false;
      case SC_RESTORE:
        // The fixed border comes back before the window takes its normal place, which the
        // fixed frame's outer rectangle measures.
        if (IsZoomed(handle_)) SetMaximised(false);
        return false;
      default:
        return false;
    }
  }

  static DWORD Fixed(DWORD style, bool maximised) {
    style |= static_cast<DWORD>(WS_MAXIMIZEBOX);
    if (maximised) return style | static_cast<DWORD>(WS_THICKFRAME);
    return style & ~static_cast<DWORD>(WS_THICKFRAME);
  }

 private:
  // The frame is measured again as the window is maximised or restored, which changes its size.
  // Where Windows refuses the style, the window keeps the frame it has and the flag says so.
  void SetMaximised(bool maximised) {
    const bool before = maximised_;
    maximised_ = maximised;
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(handle_, GWL_STYLE));
    SetLastError(0);
    if (SetWindowLongPtrW(handle_, GWL_STYLE, Fixed(style, maximised)) == 0 && GetLastError() != 0)
      maximised_ = before;
  }

  HWND handle_;
  bool maximised_ = false;
};

}  // namespace

bool RequestFrame(QWidget& window, FrameKind kind) {
  // Before the native window exists, so that it is made with this frame.
  window.setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
  if (kind == FrameKind::kDialog) return true;
  const auto handle = reinterpret_cast<HWND>(window.winId());
  if (handle == nullptr) return false;
  new MaximiseBoxWithoutSizingBorder(window, handle);
  SetLastError(0);
  const LONG_PTR style = GetWindowLongPtrW(handle, GWL_STYLE);
  if (style == 0 && GetLastError() != 0) return false;
  SetLastError(0);
  if (SetWindowLongPtrW(handle, GWL_STYLE,
                        MaximiseBoxWithoutSizingBorder::Fixed(static_cast<DWORD>(style), false)) ==
          0 &&
      GetLastError() != 0)
    return false;
  // The title bar is drawn again with the box.
  return SetWindowPos(handle, nullptr, 0, 0, 0, 0,
                      SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER |
                          SWP_NOOWNERZORDER | SWP_NOACTIVATE) != 0;
}

bool MaximisesWithoutSizingBorder() { return true; }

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
