// The program as it ships, on a display that reports every request on standard output, one line
// each ("request WxH"), and says "running" once the window is on show.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "display_backend.h"
#include "lensdeck_program.h"

namespace {

class ReportingDisplay : public DisplayBackend {
 public:
  ScreenSize CurrentSize() override { return size_; }
  void RequestSize(std::uint16_t width, std::uint16_t height) override {
    size_ = {width, height};
    std::printf("request %dx%d\n", width, height);
    std::fflush(stdout);
  }

 private:
  ScreenSize size_{1920, 1080};
};

// Once the window has been shown, by then the program watches everything that closes it.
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
Q_COREAPP_STARTUP_FUNCTION(AnnounceRunning)

}  // namespace

int main(int argc, char** argv) {
  ReportingDisplay display;
  UseDisplayBackend(&display);
  const int code = RunLensdeck(argc, argv);
  UseDisplayBackend(nullptr);
  return code;
}
