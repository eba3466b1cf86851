#pragma once
// One line of text drawn the way sub-pixel smoothing draws it on a striped LCD: the outlines are
// filled at three times the horizontal resolution, each third of a pixel gives one of its red,
// green and blue channels, so stroke edges come out warm on one side and blue on the other.
#include <QImage>
#include <QRgb>
#include <QString>

struct SubpixelTextStyle {
  QString font_file;
  double pixel_size = 18;
  // Heights the outlines are fitted to, in whole pixels above the baseline (and below it for
  // descenders), as a hinter aligns them with the pixel grid.
  int cap_height = 13;
  int x_height = 10;
  int descender = 2;
  int extra_word_spacing = 0;  // whole pixels added to every space
  int coverage_levels = 5;     // each channel's coverage is rounded to this many steps
};

// Draws `text` in `ink` onto `image`, whose pixels stand for the background, with the baseline
// along the top of row `baseline_row` and the pen starting `pen_x_thirds` thirds of a pixel from
// the left edge. Throws std::runtime_error when the font file cannot be read.
void DrawSubpixelText(QImage& image, const QString& text, const SubpixelTextStyle& style, QRgb ink,
                      int baseline_row, int pen_x_thirds);
