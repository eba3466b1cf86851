#pragma once
// Whether a push button draws its caption whole: the caption's ink on the button (the button
// drawn as it is, less the same button drawn without its caption) against the ink of the same
// text drawn alone as the style draws text, in the button's font and text colour, centred on the
// button. A column of the lone text's ink that has none on the button is a column that the
// button cut off.
#include <QString>
#include <vector>

class QPushButton;

struct CaptionInk {
  QString style;  // the style that drew the button
  QString text;
  int button_width = 0;
  int text_width = 0;  // the caption's advance in the button's font
  // First and last column with ink, in button coordinates; -1 when there is none.
  int first = -1, last = -1;              // on the button
  int alone_first = -1, alone_last = -1;  // the text drawn alone
  int missing_columns = 0;  // columns of the lone text's ink without ink on the button

  // Drawn whole, where it was meant to be: every column of ink is there, and the ink starts and
  // ends where the lone text's does, give or take the one column of a disabled caption's etching.
  bool Whole() const;
  // One line of figures, for a test's output.
  QString Figures() const;
};

// Measures `button` as it stands (its size, font, palette and state); the caption is taken off
// and put back for the comparison.
CaptionInk MeasureCaptionInk(QPushButton& button);

// The same for each of `buttons`, under the style in use and then under each of the toolkit's
// other built-in styles (set on the buttons for the measure and taken off again): a caption that
// fits must come out whole under a style with wide inner margins too.
std::vector<CaptionInk> MeasureCaptionInkUnderEachStyle(const std::vector<QPushButton*>& buttons);
