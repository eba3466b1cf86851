#include "caption_ink.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// A sample that differs from the caption-less button by more than this is ink. It leaves out the
// faintest antialiasing, which either drawing may round away, and nothing a reader would see.
constexpr int kInkThreshold = 24;

// RGB32 holds each pixel in four bytes, which lets InkColumns read a scan line as an array of
// QRgb.
QImage Grab(QPushButton& button) {
  return button.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// For each column, whether `drawn` has ink over `blank`.
std::vector<bool> InkColumns(const QImage& drawn, const QImage& blank) {
  std::vector<bool> ink(static_cast<std::size_t>(blank.width()), false);
  for (int y = 0; y < blank.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
    const auto* base = reinterpret_cast<const QRgb*>(blank.constScanLine(y));
    for (int x = 0; x < blank.width(); ++x) {
      // The channel that differs most decides: a pixel going from 240 to 200 in blue alone differs
      // by 40 and counts as ink, one going from 240 to 220 does not.
      const int difference = std::max({std::abs(qRed(row[x]) - qRed(base[x])),
                                       std::abs(qGreen(row[x]) - qGreen(base[x])),
                                       std::abs(qBlue(row[x]) - qBlue(base[x]))});
      if (difference > kInkThreshold) ink[static_cast<std::size_t>(x)] = true;
    }
  }
  return ink;
}

// Gaps between letters don't matter: ink in columns 3, 4 and 9 gives 3 and 9. Without ink both
// stay -1.
void Extent(const std::vector<bool>& ink, int& first, int& last) {
  first = last = -1;
  for (int x = 0; x < static_cast<int>(ink.size()); ++x) {
    if (!ink[static_cast<std::size_t>(x)]) continue;
    if (first < 0) first = x;
    last = x;
  }
}

}  // namespace

bool CaptionInk::Whole() const {
  // Without the first test a caption with no ink at all would pass, since nothing is missing and
  // both extents are -1. On the right only an extra column is allowed: with lone ink ending at 40,
  // ink ending at 41 passes and 39 fails.
  return alone_first >= 0 && missing_columns == 0 && std::abs(first - alone_first) <= 1 &&
         last - alone_last >= 0 && last - alone_last <= 1;
}

QString CaptionInk::Figures() const {
  // Each arg() fills the lowest-numbered place left, so the style, given last, lands in %9 at the
  // front.
  return QStringLiteral(
             "%9 «%1»: button %2 px wide, text %3 px; ink %4..%5, alone %6..%7, %8 missing")
      .arg(text)
      .arg(button_width)
      .arg(text_width)
      .arg(first)
      .arg(last)
      .arg(alone_first)
      .arg(alone_last)
      .arg(missing_columns)
      .arg(style);
}

CaptionInk MeasureCaptionInk(QPushButton& button) {
  CaptionInk result;
  result.style = button.style()->name();
  result.text = button.text();
  result.button_width = button.width();
  result.text_width = QFontMetrics(button.font()).horizontalAdvance(result.text);

  const QImage drawn = Grab(button);
  button.setText(QString());
  const QImage blank = Grab(button);
  button.setText(result.text);

  // The text alone: on the caption-less button, so that both inks lie over the same background,
  // and drawn as the style draws any text, with no button around it: in the colour group the
  // style draws the button in (disabled, or the window's active state) and with the style's look
  // of disabled text. A style that etches it (Windows' classic one) puts a light copy under the
  // text one pixel down and right, which lifts some antialiased columns of a disabled caption
  // below the ink threshold; the lone text carries the same etching, so that such a column is
  // not taken for one the button cut off.
  QImage alone = blank;
  {
    QPainter painter(&alone);
    painter.setFont(button.font());
    QStyleOption state;
    state.initFrom(&button);
    button.style()->drawItemText(&painter, QRect(QPoint(0, 0), blank.size()),
                                 Qt::AlignCenter | Qt::TextDontClip, state.palette,
                                 state.state.testFlag(QStyle::State_Enabled), result.text,
                                 QPalette::ButtonText);
  }

  const std::vector<bool> on_button = InkColumns(drawn, blank);
  const std::vector<bool> by_itself = InkColumns(alone, blank);
  Extent(on_button, result.first, result.last);
  Extent(by_itself, result.alone_first, result.alone_last);
  for (std::size_t x = 0; x < by_itself.size(); ++x)
    if (by_itself[x] && !on_button[x]) ++result.missing_columns;
  return result;
}

std::vector<CaptionInk> MeasureCaptionInkUnderEachStyle(const std::vector<QPushButton*>& buttons) {
  std::vector<CaptionInk> measured;
  for (QPushButton* button : buttons) measured.push_back(MeasureCaptionInk(*button));
  if (buttons.empty()) return measured;
  const QString in_use = buttons.front()->style()->name();
  for (const QString& key : QStyleFactory::keys()) {
    // Style names are matched without regard to case, so the style already measured isn't measured
    // twice.
    if (key.compare(in_use, Qt::CaseInsensitive) == 0) continue;
    const std::unique_ptr<QStyle> style(QStyleFactory::create(key));
    if (style == nullptr) continue;
    for (QPushButton* button : buttons) {
      button->setStyle(style.get());
      measured.push_back(MeasureCaptionInk(*button));
      // setStyle() doesn't take ownership, so the button must let go of the style before the
      // unique_ptr deletes it at the end of this pass.
      button->setStyle(nullptr);
    }
  }
  return measured;
}
