#include "caption_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

CaptionButton::CaptionButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

void CaptionButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // The bevel and, where the style draws one, the focus frame, as the style draws a button.
  QStyleOptionButton without_caption = option;
  without_caption.text.clear();
  painter.drawControl(QStyle::CE_PushButton, without_caption);
  // The caption by the style's own label drawing (colour, disabled look, the pressed shift), on
  // the whole button.
  painter.drawControl(QStyle::CE_PushButtonLabel, option);
}
