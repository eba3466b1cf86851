#pragma once
// The frame a main window asks of the window system: a fixed frame whose border cannot be dragged
// to another size, with the title-bar boxes of its kind.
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
