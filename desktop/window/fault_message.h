#pragma once
// A fault that the program carries on after: its text goes to the toolkit's error message box.
#include <QString>
#include <functional>

class QWidget;

// Shows `text` in a modal error box over `parent` and returns when it is dismissed.
void ShowFaultMessage(QWidget* parent, const QString& text);

// Sends every fault text to `sink` in place of the message box (tests); an empty sink puts the
// message box back.
void SetFaultMessageSink(std::function<void(const QString&)> sink);
