#pragma once
// A rectangle shape: a 1-pixel outline in the pen colour around a solid fill in the brush colour.
#include <QColor>
#include <QWidget>

class ShapeBox : public QWidget {
 public:
  ShapeBox(QWidget* parent, QColor pen, QColor brush);

  // Changes the fill; the shape repaints itself later.
  void SetBrushColour(QColor colour);
  QColor brush_colour() const { return brush_; }
  QColor pen_colour() const { return pen_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor pen_;
  QColor brush_;
};
