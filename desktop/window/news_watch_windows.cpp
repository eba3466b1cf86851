/*
 * Turns the signalling of a Windows handle into a callback through Qt's event notifier.
 */
#include <QWinEventNotifier>
#include <utility>

#include "news_watch.h"

QObject* WatchNewsHandle(std::intptr_t handle, QObject& parent, std::function<void()> on_news) {
  auto* notifier = new QWinEventNotifier(reinterpret_cast<Qt::HANDLE>(handle), &parent);
  // With `parent` as the context, the connection ends when the parent is destroyed.
  QObject::connect(notifier, &QWinEventNotifier::activated, &parent, std::move(on_news));
  return notifier;
}

void EnableNewsWatch(QObject& watch, bool enabled) {
  static_cast<QWinEventNotifier&>(watch).setEnabled(enabled);
}
