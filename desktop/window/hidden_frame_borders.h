#pragma once
// Borders that the window system counts in a top-level window's outer rectangle but Qt leaves out
// of the window's frame. Windows measures and places a window by its whole rectangle
// (GetWindowRect), while Qt's frame on Windows 10 and later omits the resize borders that the
// desktop draws invisible. Elsewhere Qt's frame is the whole outer rectangle and this is empty.
#include <QMargins>

class QWidget;

// The borders of `window` beyond Qt's frame, once its native window exists (it is created here).
QMargins HiddenFrameBorders(QWidget& window);
