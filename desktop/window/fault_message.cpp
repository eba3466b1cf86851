/*
 * Sends a fault text to the replaceable sink when one is set, otherwise to the message box.
 */
#include "fault_message.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace {
// Built on first call, so it is ready whenever a caller needs it.
std::function<void(const QString&)>& Sink() {
  static std::function<void(const QString&)> sink;
  return sink;
}
}  // namespace

void ShowFaultMessage(QWidget* parent, const QString& text) {
  if (Sink()) {
    Sink()(text);
    return;
  }
  QMessageBox::critical(parent, QGuiApplication::applicationDisplayName(), text);
}

void SetFaultMessageSink(std::function<void(const QString&)> sink) { Sink() = std::move(sink); }
