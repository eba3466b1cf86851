#pragma once
// Qt's side of the close signals (close_signals.h): the window's event loop watches the pipe and
// closes the window when a signal has arrived.
class QWidget;

// Closes `window` (as its close box would) when SIGTERM, SIGHUP or SIGINT arrives, also one that
// arrived before the event loop started. Returns false when the signals cannot be watched.
#ifdef _WIN32
// On Windows the session's end reaches Qt's event loop as window messages (WM_ENDSESSION), which
// Qt answers by ending the loop itself; there are no signals to watch.
inline bool CloseOnSignals(QWidget&) { return true; }
#else
bool CloseOnSignals(QWidget& window);  // close_on_signal_posix.cpp
#endif
