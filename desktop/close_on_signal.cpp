#include "close_on_signal.h"

#include <QWidget>

#ifdef _WIN32

// On Windows the session's end reaches Qt's event loop as window messages (WM_ENDSESSION), which
// Qt answers by ending the loop itself; there are no signals to watch.
bool CloseOnSignals(QWidget&) { return true; }

#else

#include <QSocketNotifier>

#include "close_signals.h"

bool CloseOnSignals(QWidget& window) {
  const int fd = WatchCloseSignals();
  if (fd < 0) return false;
  // Owned by the window, so the watching ends with it.
  auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, &window);
  QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
    if (DrainCloseSignals() > 0) window.close();
  });
  return true;
}

#endif
