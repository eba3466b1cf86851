/*
 * Turns a socket's readability into a callback through Qt's socket notifier.
 */
#include <QSocketNotifier>
#include <utility>

#include "news_watch.h"

QObject* WatchNewsHandle(std::intptr_t handle, QObject& parent, std::function<void()> on_news) {
  auto* notifier =
      new QSocketNotifier(static_cast<qintptr>(handle), QSocketNotifier::Read, &parent);
  QObject::connect(notifier, &QSocketNotifier::activated, &parent, std::move(on_news));
  return notifier;
}

void EnableNewsWatch(QObject& watch, bool enabled) {
  // The cast is unchecked, so `watch` must be the very notifier WatchNewsHandle returned.
  static_cast<QSocketNotifier&>(watch).setEnabled(enabled);
}
