/*
 * Turns marked UTF-8 texts into runs of plain and key words and draws them on a blank slide.
 * LinesOf splits a block through LineOf, and DrawLines paints the runs left to right and returns
 * the next free baseline, so calls can be chained down a column. While a TextLog exists, DrawLines
 * also hands it each line, asterisks put back, through a pointer shared within the file.
 */
#include "slide_style.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <stdexcept>

#include "slides.h"

namespace slide_style {

QFont Face(int pixel_size, bool bold) {
  // The fonts are registered once, on the first call. If that throws, the static stays unset and
  // the next call tries again.
  static const QString family = [] {
    // Debian 12's fonts-liberation2 installs Liberation Sans 2 in liberation2/, Debian 13's
    // fonts-liberation in liberation/.
    QString folder = "/usr/share/fonts/truetype/liberation2";
    if (!QFile::exists(folder + "/LiberationSans-Regular.ttf"))
      folder = "/usr/share/fonts/truetype/liberation";
    const int id = QFontDatabase::addApplicationFont(folder + "/LiberationSans-Regular.ttf");
    QFontDatabase::addApplicationFont(folder + "/LiberationSans-Bold.ttf");
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
      throw std::runtime_error("Liberation Sans is missing (Debian package fonts-liberation2)");
    return families.first();
  }();
  QFont font(family);
  font.setPixelSize(pixel_size);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

Line LineOf(std::string_view marked) {
  Line line;
  bool key = false;
  std::size_t start = 0;
  // The loop runs one step past the end so that the last run is flushed too. "a *b*" gives "a "
  // plain and "b" key; the empty piece after the last asterisk is skipped.
  for (std::size_t i = 0; i <= marked.size(); ++i) {
    if (i < marked.size() && marked[i] != '*') continue;
    if (i > start) line.push_back({TextOf(marked.substr(start, i - start)), key});
    key = !key;
    start = i + 1;
  }
  return line;
}

std::vector<Line> LinesOf(slide_texts::Block block) {
  std::vector<Line> lines;
  for (const std::string_view marked : block) lines.push_back(LineOf(marked));
  return lines;
}

QString TextOf(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

namespace {
TextLog* current_log = nullptr;
}  // namespace

// The newest log receives the texts, and destroying a log stops the noting.
TextLog::TextLog() { current_log = this; }
TextLog::~TextLog() { current_log = nullptr; }

void NoteText(const QString& text) {
  if (current_log != nullptr) current_log->lines_.append(text);
}

int DrawLines(QPainter& painter, const std::vector<Line>& lines, int left, int baseline,
              const QFont& font, int spacing) {
  painter.save();
  painter.setFont(font);
  const QFontMetrics metrics(font);
  for (const Line& line : lines) {
    int x = left;
    QString noted;
    for (const Run& run : line) {
      noted += run.key ? QLatin1Char('*') + run.text + QLatin1Char('*') : run.text;
      painter.setPen(run.key ? kKeyWord : kText);
      painter.drawText(x, baseline, run.text);
      x += metrics.horizontalAdvance(run.text);
    }
    NoteText(noted);
    baseline += spacing;
  }
  painter.restore();
  return baseline;
}

QImage BlankSlide() {
  QImage image(kSlideWidth, kSlideHeight, QImage::Format_RGB32);
  image.fill(kBackground);
  return image;
}

}  // namespace slide_style
