#pragma once
// A main window follows the news of the display it holds (saved_display_size.h) while its program
// runs: another holder's end, noticed at once, gives the display the size of the newest one left;
// the window's own destruction by another program closes it, as its close box would.
class QWidget;
class SavedDisplaySize;

// From now until `window` is destroyed; `saved` must live as long as the window does.
void FollowDisplayNews(QWidget& window, SavedDisplaySize& saved);
