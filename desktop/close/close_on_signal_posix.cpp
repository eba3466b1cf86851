#include <QSocketNotifier>
#include <QWidget>

#include "close_on_signal.h"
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
