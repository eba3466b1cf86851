#pragma once
// Where the main windows stand and how big they are, measured the way the window system counts.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "screen_resolution.h"

class QWidget;

// The top-left corner of a window of outer size `window` centred on a screen of size `screen`:
// (screen - window) / 2 in integers on each axis, raised to 0 when the window is the larger.
QPoint CentredPosition(ScreenSize screen, QSize window);

// Moves a top-level window so that its frame stands centred on the display the programs switch, as
// the display layer reports its place and its current size (after a switch, the switched size),
// whichever output of an extended desktop it is.
void CentreOnScreen(QWidget& window);

// A typical frame and title bar, for the size a window will have on the screen before the window
// system, which frames a window only when it is shown (X11), can say.
inline constexpr QSize kTypicalFrame{10, 30};

// Where the display cannot hold the whole window (a screen without the program's size), the window
// is not centred but placed so that its title bar and `keep` (a control's rectangle in client
// coordinates: the close button) stay on the screen, and `message` tells the teacher so in a box of
// its own, titled `title`, once the window is first shown.
void KeepReachableWhenCut(QWidget& window, QRect keep, const QString& title,
                          const QString& message);

// The frame and title bar around the client area, as far as the window system reports them before
// the window is shown; nothing where it reports no frame (the offscreen platform).
QSize FrameExtra(QWidget& window);

// The client size of a window whose border cannot be dragged (window_frame.h): fixed, or, where
// such a window can be maximised, its smallest size, so that maximising can make it larger.
void SetClientSize(QWidget& window, QSize size);
// The same with a new client width.
void SetClientWidth(QWidget& window, int width);
// The same with a new outer height, frame and title bar included; the client height is what
// remains, but never less than least_client_height.
void SetOuterHeight(QWidget& window, int height, int least_client_height = 0);

// Once the platform has first exposed the window, its frame is known everywhere; where it was
// not known before (X11, whose window manager frames a window only when it maps it), the outer
// height is set again and the window centred again, so that both count the real frame.
void RefitWhenFramed(QWidget& window, int outer_height, int least_client_height = 0);
// The same for a window of fixed client size: only the centring is done again.
void RecentreWhenFramed(QWidget& window);
