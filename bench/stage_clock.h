#pragma once
// The stages of a start-up as the process itself sees them, written to standard output the moment
// each is reached, as "stage <name> <steady clock in ns>", so that a parent on the same machine can
// set them beside what it sees on the X server. The steady clock is the system's monotonic clock
// in every process.
#include <QEvent>
#include <QObject>
#include <QString>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>

inline void MarkStage(const char* name) {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  std::printf("stage %s %lld\n", name,
              static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
  std::fflush(stdout);
}

// Installed on the application, it marks the first native window, the first expose and the first
// paint of anything, and the first paint of the object named `content` (what the pupil waits for).
class StageWatch : public QObject {
 public:
  explicit StageWatch(QString content) : content_(std::move(content)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::WinIdChange:
        Once("native_window");
        break;
      case QEvent::Expose:
        Once("exposed");
        break;
      case QEvent::Paint:
        Once("first_paint");
        if (watched->objectName() == content_) Once("content_paint");
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void Once(const char* name) {
    if (marked_.insert(name).second) MarkStage(name);
  }

  QString content_;
  std::set<std::string> marked_;
};
