#include "hidden_frame_borders.h"

// On X11 (and offscreen) Qt's frame is the window manager's whole frame.
QMargins HiddenFrameBorders(QWidget&) { return {}; }
