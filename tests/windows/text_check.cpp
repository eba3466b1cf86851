// Every text line and the help text of one window drawn whole by the Windows build itself, in the
// prefix's DPI, as the window shows them: each label (the task line, and Lensdeck's title for
// every section, reached by clicking the section buttons) against the same text drawn alone with
// room to spare, and the memo's text laid out as given, each line on one line and inside the
// memo. Built once for each program, against its window, over a recording display, so that
// nothing is switched. Prints a line of figures a text and exits 1 when any is cut.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "device_pixels.h"
#include "font_engine.h"
#include "recording_display.h"
#include PROGRAM_WINDOW_HEADER  // the window of the program checked
#include "shown_window.h"

namespace {

// A sample that differs from the background by more than this is ink, as in the caption check.
constexpr int kInkThreshold = 24;

// The last column of `image` with ink over the colour `background`; -1 when there is none.
int LastInkColumn(const QImage& image, QRgb background) {
  int last = -1;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = last + 1; x < image.width(); ++x) {
      const int difference = std::max({std::abs(qRed(row[x]) - qRed(background)),
                                       std::abs(qGreen(row[x]) - qGreen(background)),
                                       std::abs(qBlue(row[x]) - qBlue(background))});
      if (difference > kInkThreshold) last = x;
    }
  }
  return last;
}

// The label as the window draws it, against its text drawn alone from the same origin on an
// image wide enough for all of it: the lone text's ink must end inside the label, where the
// label's own ink ends.
bool LabelWhole(QLabel& label) {
  const QImage drawn = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRgb background = label.palette().color(label.backgroundRole()).rgb();
  const QRect contents = label.contentsRect();
  const int room = contents.left() + QFontMetrics(label.font()).horizontalAdvance(label.text()) +
                   label.font().pixelSize() * 4;
  QImage alone(std::max(room, drawn.width()), drawn.height(), QImage::Format_RGB32);
  alone.fill(background);
  {
    QPainter painter(&alone);
    painter.setFont(label.font());
    painter.setPen(label.palette().color(label.foregroundRole()));
    painter.drawText(QRect(contents.topLeft(), QSize(alone.width(), contents.height())),
                     static_cast<int>(label.alignment()) | Qt::TextDontClip, label.text());
  }
  const int drawn_last = LastInkColumn(drawn, background);
  const int alone_last = LastInkColumn(alone, background);
  const bool whole =
      alone_last >= 0 && alone_last < label.width() && std::abs(drawn_last - alone_last) <= 1;
  std::printf("%s label «%s»: %d px wide, ink to %d, alone to %d\n", whole ? "whole" : "CUT",
              label.text().toUtf8().constData(), label.width(), drawn_last, alone_last);
  return whole;
}

// The memo's text laid out as given: each of its lines on one line, all of them inside the
// memo's viewport.
bool MemoWhole(QPlainTextEdit& memo) {
  bool whole = true;
  const int width = memo.viewport()->width(), height = memo.viewport()->height();
  // The blocks stack from the document's margin down; asking for a block's size lays it out.
  double bottom = memo.document()->documentMargin();
  for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next()) {
    bottom += memo.document()->documentLayout()->blockBoundingRect(block).height();
    const QTextLayout* layout = block.layout();
    const int lines = layout == nullptr ? 0 : layout->lineCount();
    const int natural =
        lines > 0 ? static_cast<int>(std::ceil(layout->lineAt(0).naturalTextWidth())) : 0;
    const bool line_whole = lines == 1 && natural <= width;
    std::printf("%s memo line «%s»: %d line(s), %d px of %d\n", line_whole ? "whole" : "CUT",
                block.text().toUtf8().constData(), lines, natural, width);
    whole = whole && line_whole;
  }
  const bool inside = bottom <= height;
  std::printf("%s memo text: %.1f px high of %d\n", inside ? "whole" : "CUT", bottom, height);
  return whole && inside;
}

}  // namespace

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
    const QList<QLabel*> labels = window.findChildren<QLabel*>();
    if (labels.empty()) {
      std::printf("the window has no text line\n");
      return 2;
    }
    auto check_labels = [&] {
      QCoreApplication::processEvents();
      for (QLabel* label : labels)
        if (label->isVisible() && !LabelWhole(*label)) ++cut;
    };
    check_labels();
    const QList<QPlainTextEdit*> memos = window.findChildren<QPlainTextEdit*>();
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
      // Sizeladder: "?" opens the help panel with the memo; its other buttons change no text.
      // Lensdeck: the title changes with the section, so each section button in turn; the button
      // that closes the window is left alone.
      const bool opens_help = button->text() == QStringLiteral("?");
      if (memos.empty() ? button->text() == QStringLiteral("выход") : !opens_help) continue;
      button->click();
      std::printf("after «%s»:\n", button->text().toUtf8().constData());
      check_labels();
    }
    for (QPlainTextEdit* memo : memos) {
      if (!memo->isVisible()) {
        std::printf("the help text is not on view\n");
        return 2;
      }
      if (!MemoWhole(*memo)) ++cut;
    }
  }
  return cut == 0 ? 0 : 1;
}
