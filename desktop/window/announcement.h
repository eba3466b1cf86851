#pragma once
// Tells a screen reader to say a text now, without moving the focus: a change that the pupil made
// (a section chosen, a check done, a panel opened) is spoken as it happens.
//
// Toolkits that have an announcement event (Qt 6.8 on) send one. Older ones have none, and a
// screen reader speaks only changes of the object with the focus; it does speak a notification
// as it is shown, so there the text is held by an unseen notification object of the window, which
// is shown with each text. That object is no child of the window: nothing lists or reads it later.
#include <QString>

class QWidget;

// Says `text` for `window`.
void Announce(QWidget& window, const QString& text);

// What the last Announce said for `window` (for tests); empty before the first.
QString LastAnnouncement(const QWidget& window);
