// Windows: the frame the toolkit makes for a window that may be maximised has a sizing border.
// Its sizing is switched off where the system looks for it: every point of the border answers
// the hit test as plain border, so no edge or corner can be dragged, while the maximise box, a
// double click on the title bar and the system menu still maximise the window to the screen.
#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QObject>
#include <QWidget>

#include "window_frame.h"

namespace {

class InertBorder : public QObject, public QAbstractNativeEventFilter {
 public:
  InertBorder(QWidget& window, HWND handle) : QObject(&window), handle_(handle) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~InertBorder() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
  InertBorder(const InertBorder&) = delete;
  InertBorder& operator=(const InertBorder&) = delete;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override {
    if (type != "windows_generic_MSG") return false;
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->hwnd != handle_ || msg->message != WM_NCHITTEST) return false;
    const LRESULT hit = DefWindowProcW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    if (hit < HTLEFT || hit > HTBOTTOMRIGHT) return false;
    *result = HTBORDER;
    return true;
  }

 private:
  HWND handle_;
};

}  // namespace

bool RequestFrame(QWidget& window, FrameKind kind) {
  // The dialog's fixed size already gives it a frame without a sizing border.
  if (kind == FrameKind::kDialog) return true;
  const auto handle = reinterpret_cast<HWND>(window.winId());
  if (handle == nullptr) return false;
  new InertBorder(window, handle);
  return true;
}

bool MaximisesWithoutSizingBorder() { return true; }
