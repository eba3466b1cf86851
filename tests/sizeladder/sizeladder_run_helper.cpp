// The program as it ships, on a display that writes every request to standard output, one line
// each ("request WxH"), and says "running" once the window is on show.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "display_backend.h"
#include "sizeladder_program.h"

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
  ScreenSize size_{1600, 900};
};

// Polls until the window is visible; by then the program watches everything that closes it.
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
  const int code = RunSizeladder(argc, argv);
  UseDisplayBackend(nullptr);
  return code;
}
