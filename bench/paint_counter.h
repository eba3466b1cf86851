#pragma once
// Counts the paint events of the objects it filters, so that a measured step is known to have
// been drawn; and the one way every benchmark shows a window and waits for its first paint.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// Shows the window and returns once the platform has exposed it, which paints it; false when the
// window was not painted.
inline bool ShowAndPaint(QWidget& window) {
  PaintCounter counter;
  window.installEventFilter(&counter);
  window.show();
  while (!window.windowHandle()->isExposed())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  window.removeEventFilter(&counter);
  return counter.paints > 0;
}
