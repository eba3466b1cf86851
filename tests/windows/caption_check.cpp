// Every button caption of one window drawn whole by the Windows build itself: its toolkit, style
// and fonts, in the prefix's DPI (tests/support/caption_ink.h). Built once for each program,
// against its window, over a recording display, so that nothing is switched. Prints a line of
// figures a button and exits 1 when any caption is cut.
#include <QApplication>
#include <QPushButton>
#include <QWindow>
#include <cstdio>
#include <vector>

#include "caption_ink.h"
#include "device_pixels.h"
#include "font_engine.h"
#include "recording_display.h"
#include PROGRAM_WINDOW_HEADER  // the window of the program checked
#include "shown_window.h"

int main(int argc, char** argv) {
  UseDevicePixels();
  UseLessonFontEngine();
  QApplication application(argc, argv);
  RecordingDisplay display;
  ScopedDisplayBackend backend(display);
  int cut = 0;
  {
    PROGRAM_WINDOW window;
    if (!ShowAndWaitExposed(window)) return 2;
    const QList<QPushButton*> found = window.findChildren<QPushButton*>();
    const std::vector<QPushButton*> buttons(found.begin(), found.end());
    if (buttons.empty()) {
      std::printf("the window has no buttons\n");
      return 2;
    }
    for (const CaptionInk& ink : MeasureCaptionInkUnderEachStyle(buttons)) {
      std::printf("%s %s\n", ink.Whole() ? "whole" : "CUT", ink.Figures().toUtf8().constData());
      if (!ink.Whole()) ++cut;
    }
  }
  return cut == 0 ? 0 : 1;
}
