#pragma once
// A tile of the exercise: an opaque picture control that passes its mouse presses, moves and
// releases on, with the pointer relative to its own top-left corner. Qt keeps the mouse with the
// widget a button was first pressed on until every button is up, so a drag begun on a tile sends
// every move and release to it, wherever the pointer goes.
#include <functional>

#include "image_box.h"

class TileBox : public ImageBox {
 public:
  explicit TileBox(QWidget* parent);

  std::function<void(int x, int y)> on_mouse_down;
  std::function<void(int x, int y)> on_mouse_move;
  std::function<void()> on_mouse_up;

 protected:
  // Any button; the second press of a double click arrives here as well.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};
