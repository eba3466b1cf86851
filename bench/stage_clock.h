#pragma once
// The stages of a start-up as the process itself sees them, written to standard output the moment
// each is reached, as "stage <name> <steady clock in ns>", so that a parent on the same machine can
// set them beside what it sees on the X server. The steady clock is the system's monotonic clock
// in every process. Run under callgrind, the process also dumps its instruction counts at each
// stage, so that each dump holds what the stage before it cost:
//   valgrind --tool=callgrind lensdeck_bench_child form-stages
#include <QEvent>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

// Under callgrind, writes the instruction counts since the last dump, named `name`; else nothing.
inline void DumpInstructions([[maybe_unused]] const char* name) {
#ifdef CALLGRIND_DUMP_STATS_AT
  CALLGRIND_DUMP_STATS_AT(name);
#endif
}

// Whether the process runs under valgrind (callgrind among its tools).
inline bool UnderValgrind() {
#ifdef RUNNING_ON_VALGRIND
  return RUNNING_ON_VALGRIND != 0;
#else
  return false;
#endif
}

inline void MarkStage(const char* name) {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  std::printf(
      "stage %s %lld\n", name,
      static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
  std::fflush(stdout);
  DumpInstructions(name);
}

// Installed on the application, it marks the first native window, the first expose and the first
// paint of anything, the first paint of the object named `content` (what the pupil waits for), and
// "painted" once the event loop comes back from the first paint: that paint and its hand-over to
// the window system done, a point that every kind of window reaches alike.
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
        if (marked_.insert("first_paint").second) {
          MarkStage("first_paint");
          QTimer::singleShot(0, this, [this] { Once("painted"); });
        }
        if (!content_.isEmpty() && watched->objectName() == content_) Once("content_paint");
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
