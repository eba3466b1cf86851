#pragma once
// Qt's side of the close signals (close_signals.h): the window's event loop watches the pipe and
// closes the window when a signal has arrived.
class QWidget;

// Closes `window` (as its close box would) when SIGTERM, SIGHUP or SIGINT arrives, also one that
// arrived before the event loop started. Returns false when the signals cannot be watched.
bool CloseOnSignals(QWidget& window);
