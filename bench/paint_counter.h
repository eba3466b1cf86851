#pragma once
// Counts the paint events of the objects it filters, so that a measured step is known to have
// been drawn.
#include <QEvent>
#include <QObject>

class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};
