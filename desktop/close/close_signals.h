#pragma once
// The platform's announcement that the session is ending, taken as an orderly close of the main
// window. On Linux that announcement is SIGTERM (a session manager at log-off or shut-down), SIGHUP
// (the terminal went away) or SIGINT (Ctrl+C). A signal handler may do almost nothing, so it only
// writes one byte to a pipe; the window's event loop watches the pipe and closes the window, after
// which the window's destruction (and with it the display restore) runs as on any other close.

// Installs the handlers for the three signals and returns the pipe's read end (non-blocking,
// close-on-exec) for the event loop to watch. Later calls return the same descriptor. A signal
// that the process was started with ignored (nohup ignores SIGHUP) stays ignored. Returns -1 when
// the pipe or a handler cannot be set up.
int WatchCloseSignals();

// Reads away what has arrived on the pipe; returns how many close signals that was.
int DrainCloseSignals();
