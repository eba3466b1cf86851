#pragma once
// A push button whose caption is centred on the whole button. The styles centre it on their
// contents rectangle and clip it there; a theme's inner margins can then cut a column or two off
// both ends of a caption that fits the button itself («Увеличение» on 90 pixels, in Windows'
// button theme). Here the style draws the button without its caption, then the caption on the
// whole button, so that only a caption wider than the button is cut, at the button's edges.
#include <QPushButton>

class CaptionButton : public QPushButton {
 public:
  CaptionButton(const QString& text, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
