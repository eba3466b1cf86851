#pragma once
// Shows a window of the Windows checks and waits, up to ten seconds, until the window system has
// exposed it. False, with a line saying so, when it never was.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>

inline bool ShowAndWaitExposed(QWidget& window) {
  window.show();
  QElapsedTimer waited;
  waited.start();
  while (!window.windowHandle()->isExposed() && waited.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  if (window.windowHandle()->isExposed()) return true;
  std::printf("the window was never shown\n");
  return false;
}
