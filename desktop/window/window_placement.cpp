#include "window_placement.h"

#include <QEvent>
#include <QMargins>
#include <QMessageBox>
#include <QObject>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>
#include <utility>

#include "window_frame.h"

QPoint CentredPosition(ScreenSize screen, QSize window) {
  const int left = (screen.width - window.width()) / 2;
  const int top = (screen.height - window.height()) / 2;
  return {std::max(left, 0), std::max(top, 0)};
}

namespace {

// The whole frame around the client area, as the window system counts it.
QMargins OuterFrame(QWidget& window) {
  // The frame belongs to the native window, which exists once the widget has been created.
  window.winId();
  const QWindow* handle = window.windowHandle();
  if (handle == nullptr) return {};
  return handle->frameMargins() + HiddenFrameBorders(window);
}

}  // namespace

QSize FrameExtra(QWidget& window) {
  const QMargins frame = OuterFrame(window);
  return {frame.left() + frame.right(), frame.top() + frame.bottom()};
}

namespace {

// Where the client area's top-left corner stands when the whole frame is centred. The frame is
// read from the native window each time: the widget's own copy of it, which move() and pos() use,
// is refreshed only by a move or resize event and can still be empty after the window manager has
// framed the window.
// Whether a display of known size (none where the program cannot ask, as on Wayland, where
// the compositor places the window) is too small for a window of outer size `outer`.
bool CutBy(const ScreenArea& area, QSize outer) {
  return area.size.width > 0 && area.size.height > 0 &&
         (outer.width() > area.size.width || outer.height() > area.size.height);
}

// The window's rectangle to keep on a screen too small for it (KeepReachableWhenCut).
constexpr char kKeepOnScreen[] = "keepOnCutScreen";

QPoint CentredClientPosition(QWidget& window) {
  const QMargins frame = OuterFrame(window);
  const ScreenArea area = CurrentScreenArea();
  const QSize outer = window.size().grownBy(frame);
  QPoint corner = CentredPosition(area.size, outer) + QPoint(area.x, area.y);
  const QRect keep = window.property(kKeepOnScreen).toRect();
  if (!keep.isNull() && CutBy(area, outer)) {
    // The kept rectangle's right and bottom edges on the screen, the title bar over everything.
    const QRect kept = keep.translated(frame.left(), frame.top());
    corner.setX(std::min(corner.x(), area.x + area.size.width - (kept.x() + kept.width())));
    corner.setY(std::max(
        std::min(corner.y(), area.y + area.size.height - (kept.y() + kept.height())), area.y));
  }
  return corner + QPoint(frame.left(), frame.top());
}

// Once the window is first shown and framed: whether the screen holds it whole, and if not the
// teacher's message.
class CutScreenMessage : public QObject {
 public:
  CutScreenMessage(QWidget& window, QString title, QString message)
      : QObject(&window), window_(window), title_(std::move(title)), message_(std::move(message)) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      watched->removeEventFilter(this);
      // After the show has been handled, so that the box stands over the window.
      QTimer::singleShot(0, this, [this] { ShowWhenCut(); });
    }
    return false;
  }

 private:
  void ShowWhenCut() {
    const ScreenArea area = CurrentScreenArea();
    const QSize outer = window_.size() + FrameExtra(window_);
    if (CutBy(area, outer)) {
      auto* box =
          new QMessageBox(QMessageBox::Warning, title_, message_, QMessageBox::Ok, &window_);
      box->setAttribute(Qt::WA_DeleteOnClose);
      box->setWindowModality(Qt::NonModal);
      box->show();
    }
    deleteLater();
  }

  QWidget& window_;
  QString title_;
  QString message_;
};

}  // namespace

void KeepReachableWhenCut(QWidget& window, QRect keep, const QString& title,
                          const QString& message) {
  window.setProperty(kKeepOnScreen, keep);
  new CutScreenMessage(window, title, message);
}

void CentreOnScreen(QWidget& window) {
  window.setGeometry(QRect(CentredClientPosition(window), window.size()));
}

void SetClientSize(QWidget& window, QSize size) {
  if (!MaximisesWithoutSizingBorder()) {
    window.setFixedSize(size);
    return;
  }
  window.setMinimumSize(size);
  window.resize(size);
}

void SetClientWidth(QWidget& window, int width) { SetClientSize(window, {width, window.height()}); }

void SetOuterHeight(QWidget& window, int height, int least_client_height) {
  SetClientSize(window, {window.width(), std::max(height - FrameExtra(window).height(),
                                                  std::max(least_client_height, 0))});
}

namespace {

class RefitOnExpose : public QObject {
 public:
  RefitOnExpose(QWidget& window, std::optional<int> outer_height, int least_client_height)
      : QObject(&window),
        window_(window),
        outer_height_(outer_height),
        least_client_height_(least_client_height),
        frame_before_(FrameExtra(window)) {
    window.windowHandle()->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!refitted_ && event->type() == QEvent::Expose && window_.windowHandle()->isExposed()) {
      refitted_ = true;
      if (FrameExtra(window_) == frame_before_) return Done(watched);
      if (outer_height_) SetOuterHeight(window_, *outer_height_, least_client_height_);
      CentreOnScreen(window_);
    } else if (refitted_ && event->type() == QEvent::Move) {
      // A window manager that is still busy framing the window may place it by the client's
      // corner instead of the frame's; the window is put back where it belongs, a few times at
      // most, so that no manager can keep it fighting.
      if (IsCentred() || ++corrections_ > kMaxCorrections) return Done(watched);
      CentreOnScreen(window_);
    }
    return false;
  }

 private:
  static constexpr int kMaxCorrections = 3;

  // Read from the native window, which knows a move before the widget does.
  bool IsCentred() const {
    return window_.windowHandle()->geometry().topLeft() == CentredClientPosition(window_);
  }

  bool Done(QObject* watched) {
    watched->removeEventFilter(this);
    deleteLater();
    return false;
  }

  QWidget& window_;
  std::optional<int> outer_height_;
  int least_client_height_;
  QSize frame_before_;
  bool refitted_ = false;
  int corrections_ = 0;
};

}  // namespace

void RefitWhenFramed(QWidget& window, int outer_height, int least_client_height) {
  new RefitOnExpose(window, outer_height, least_client_height);
}

void RecentreWhenFramed(QWidget& window) { new RefitOnExpose(window, std::nullopt, 0); }
