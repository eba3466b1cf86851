/*
 * Runs a program over a display that merely remembers the requested size and prints it, while a
 * repeating check announces the first visible window.
 */
#include "reporting_run.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "display_backend.h"

namespace {

class ReportingDisplay : public DisplayBackend {
 public:
  explicit ReportingDisplay(ScreenSize start) : size_(start) {}
  ScreenSize CurrentSize() override { return size_; }
  void RequestSize(std::uint16_t width, std::uint16_t height) override {
    size_ = {width, height};
    std::printf("request %dx%d\n", width, height);
    // Output to a pipe is buffered, so without the flush a waiting reader could see the line only
    // at exit.
    std::fflush(stdout);
  }

 private:
  ScreenSize size_;
};

// Polls until a window is visible; by then the program watches everything that closes it.
void AnnounceRunning() {
  QTimer::singleShot(10, [] {
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
      if (window->isVisible()) {
        std::printf("running\n");
        std::fflush(stdout);
        return;
      }
    }
    AnnounceRunning();
  });
}
// Qt calls this when the application object is constructed, so the program needs no call of its
// own.
Q_COREAPP_STARTUP_FUNCTION(AnnounceRunning)

}  // namespace

int RunWithReportingDisplay(int argc, char** argv, ScreenSize start,
                            int (*run_program)(int argc, char** argv)) {
  ReportingDisplay display(start);
  UseDisplayBackend(&display);
  const int code = run_program(argc, argv);
  // The display is a local object, so it is unregistered before it goes away.
  UseDisplayBackend(nullptr);
  return code;
}
