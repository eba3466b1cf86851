#pragma once
// The frame a main window asks of the window system: a fixed frame whose border cannot be dragged
// to another size, with the title-bar boxes of its kind; and the part of that frame the window
// system counts but Qt leaves out.
#include <QMargins>

class QWidget;

enum class FrameKind {
  kSingle,  // minimise, maximise and close boxes and the system menu
  kDialog,  // the close box and the system menu only
};

// Asks the window system for the frame; call once the window's flags are set and before it is
// first shown. Returns false when the window system refused the request; the window then keeps
// the frame the toolkit gives it.
bool RequestFrame(QWidget& window, FrameKind kind);

// Whether a kSingle window can be maximised here while its border still cannot be dragged. Where
// it can, the window's size is only its smallest; elsewhere the size is fixed and the maximise box
// does nothing.
bool MaximisesWithoutSizingBorder();

// Borders that the window system counts in a top-level window's outer rectangle but Qt leaves out
// of the window's frame, once its native window exists (it is created here). Windows measures and
// places a window by its whole rectangle (GetWindowRect), while Qt's frame on Windows 10 and later
// omits the resize borders that the desktop draws invisible. Elsewhere Qt's frame is the whole
// outer rectangle and this is empty.
QMargins HiddenFrameBorders(QWidget& window);
