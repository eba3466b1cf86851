// A main window that closes on the close signals, run by close_on_signal_test. It switches a
// recording display at creation and restores it at destruction, as the programs' windows do, and
// tells stdout what happened: "ready" once its event loop runs, "closed", "loop ended", then
// "restored WxH". Its exit code is the event loop's.
//   close_signal_window [--signal-before-loop]
#include <unistd.h>

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <cstring>
#include <string>

#include "close_on_signal.h"
#include "recording_display.h"
#include "saved_display_size.h"

namespace {

// Unbuffered, so that nothing is lost when the process is killed.
void Say(const std::string& line) {
  const std::string text = line + "\n";
  [[maybe_unused]] const ssize_t n = write(STDOUT_FILENO, text.data(), text.size());
}

class Window : public QWidget {
 public:
  explicit Window(RecordingDisplay& display) : display_(display) {
    saved_.SaveAndSwitch(1024, 768);
  }
  ~Window() override {
    saved_.Restore();
    const ScreenSize last = display_.requests().back();
    Say("restored " + std::to_string(last.width) + "x" + std::to_string(last.height));
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    Say("closed");
    QWidget::closeEvent(event);
  }

 private:
  RecordingDisplay& display_;
  SavedDisplaySize saved_;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  RecordingDisplay display({1920, 1080});
  ScopedDisplayBackend scoped(display);
  Window window(display);
  if (!CloseOnSignals(window)) return 3;
  window.show();
  if (argc > 1 && std::strcmp(argv[1], "--signal-before-loop") == 0) raise(SIGTERM);
  QTimer::singleShot(0, [] { Say("ready"); });
  const int status = app.exec();
  Say("loop ended");
  return status;
}
