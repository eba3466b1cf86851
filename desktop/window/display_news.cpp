#include "display_news.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <vector>

#include "news_watch.h"
#include "saved_display_size.h"

namespace {

class DisplayNews : public QObject {
 public:
  DisplayNews(QWidget& window, SavedDisplaySize& saved)
      : QObject(&window), window_(window), saved_(saved) {
    Listen();
    // News already known (read off the connection by another request, or not yet looked at)
    // shows on no handle; it is looked for each time the loop is about to wait.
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
  // One watch for each of the handles the news arrives on now. Old ones go once the loop is
  // back, since one of them may be the sender of the signal being handled.
  void Listen() {
    const std::vector<std::intptr_t> handles = saved_.NewsHandles();
    if (handles == handles_) {
      for (QObject* watch : watches_) EnableNewsWatch(*watch, true);
      return;
    }
    handles_ = handles;
    for (QObject* watch : watches_) watch->deleteLater();
    watches_.clear();
    for (const std::intptr_t handle : handles)
      watches_.push_back(WatchNewsHandle(handle, *this, [this] { Take(); }));
  }

  void Take() {
    // No watch waits on a handle while the news is taken, which may close the handle.
    for (QObject* watch : watches_) EnableNewsWatch(*watch, false);
    const bool window_gone = saved_.TakeNews();
    Listen();
    if (window_gone) window_.close();
  }

  QWidget& window_;
  SavedDisplaySize& saved_;
  std::vector<std::intptr_t> handles_;
  std::vector<QObject*> watches_;  // children of this object
};

}  // namespace

void FollowDisplayNews(QWidget& window, SavedDisplaySize& saved) { new DisplayNews(window, saved); }
