#include "display_news.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QObject>
#include <QSocketNotifier>
#include <QWidget>

#include "saved_display_size.h"

namespace {

class DisplayNews : public QObject {
 public:
  DisplayNews(QWidget& window, SavedDisplaySize& saved) : QObject(&window), window_(window),
                                                          saved_(saved) {
    const std::intptr_t handle = saved.NewsHandle();
    if (handle < 0) return;
    auto* notifier = new QSocketNotifier(static_cast<qintptr>(handle), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &DisplayNews::Take);
    // News read off the connection by another request waits in its queue, where the socket no
    // longer shows it; it is looked for each time the loop is about to wait.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
      connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
        if (saved_.NewsQueued()) Take();
      });
    }
    window.installEventFilter(this);
    if (window.testAttribute(Qt::WA_WState_Created)) saved.WatchWindow(window.winId());
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // The native window exists once the window is first shown.
    if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange) {
      if (window_.testAttribute(Qt::WA_WState_Created)) saved_.WatchWindow(window_.winId());
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void Take() {
    if (saved_.TakeNews()) window_.close();
  }

  QWidget& window_;
  SavedDisplaySize& saved_;
};

}  // namespace

void FollowDisplayNews(QWidget& window, SavedDisplaySize& saved) { new DisplayNews(window, saved); }
