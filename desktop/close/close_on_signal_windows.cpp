#include "close_on_signal.h"

#include <QWidget>

// On Windows the session's end reaches Qt's event loop as window messages (WM_ENDSESSION), which
// Qt answers by ending the loop itself; there are no signals to watch.
bool CloseOnSignals(QWidget&) { return true; }
