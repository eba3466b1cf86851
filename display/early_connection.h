#pragma once
// The program asks whether the X server answers before the toolkit starts (desktop/main). The
// connection that answers is kept as the one on which the program later holds the display, so
// that the server sets up one connection of the program's own rather than two, and the display
// switch works on the server that the check found, the one the toolkit puts the window on, even
// where a -display argument names another than $DISPLAY. X11 builds only.

// Connects to the X server that `name` names (null or empty: $DISPLAY) and returns whether it
// accepted the connection. The first accepted connection is kept for the display switch. The
// server's reason for a refusal goes to standard error, as libxcb writes it. Defined in
// x11_connection.cpp, beside the connection it keeps.
bool ConnectForDisplaySwitch(const char* name);
