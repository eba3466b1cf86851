// Windows: a frame without a sizing border (no WS_THICKFRAME), which the system still maximises to
// the whole screen when the maximise box is there.
#include <QWidget>

#include "window_frame.h"

bool RequestFrame(QWidget& window, FrameKind) {
  window.setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
  return true;
}

bool MaximisesWithoutSizingBorder() { return true; }
