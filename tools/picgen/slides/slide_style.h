#pragma once
// The look shared by the slides: the palette, the text face and the way lines of text with red
// key words are set.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <string_view>
#include <vector>

#include "slide_texts.h"

namespace slide_style {

inline const QColor kBackground{0xFF, 0xFF, 0xFF};
inline const QColor kText{0x7C, 0x7C, 0x7C};     // body text, medium grey
inline const QColor kKeyWord{0xC0, 0x28, 0x2F};  // key words
inline const QColor kRule{0xB4, 0xB4, 0xB4};     // thin boxes and borders
inline const QColor kPanel{0xE4, 0xEA, 0xF0};    // pale blue-grey diagram panels
inline const QColor kRay{0xF2, 0xC2, 0x1E};      // yellow light rays
inline constexpr int kLineSpacing = 23;          // body lines, baseline to baseline
inline constexpr int kBodyPixelSize = 17;

// The one plain sans-serif face of every slide, loaded from a fixed font file so that the pictures
// come out the same on every machine that has it. Throws std::runtime_error when it is missing.
QFont Face(int pixel_size, bool bold = false);

// A run of text in one colour.
struct Run {
  QString text;
  bool key = false;  // red key word
};
using Line = std::vector<Run>;

// A line of the slide text table as runs: the words between asterisks are key words.
Line LineOf(std::string_view marked);
std::vector<Line> LinesOf(slide_texts::Block block);
QString TextOf(std::string_view utf8);

// Draws `lines` with their first baseline at `baseline`, each `spacing` below the last, starting
// at x = left. Returns the baseline after the last line.
int DrawLines(QPainter& painter, const std::vector<Line>& lines, int left, int baseline,
              const QFont& font, int spacing = kLineSpacing);

// Notes a text that a slide sets other than through DrawLines, which notes each of its lines.
void NoteText(const QString& text);

// While a TextLog exists, every line of text that a slide sets is noted in it, key words between
// asterisks: the slides' texts can be held against the table they come from.
class TextLog {
 public:
  TextLog();
  ~TextLog();
  TextLog(const TextLog&) = delete;
  TextLog& operator=(const TextLog&) = delete;
  const QStringList& lines() const { return lines_; }

 private:
  friend void NoteText(const QString& text);
  QStringList lines_;
};

// A blank slide, white, ready to draw on.
QImage BlankSlide();

}  // namespace slide_style
