#pragma once
// A tile of the exercise: an opaque picture control that passes its mouse presses, moves and
// releases on, with the pointer relative to its own top-left corner. Qt keeps the mouse with the
// widget a button was first pressed on until every button is up, so a drag begun on a tile sends
// every move and release to it, wherever the pointer goes. It takes the focus from the keyboard
// alone, and then passes its keys on and shows a focus frame.
#include <functional>

#include "image_box.h"

class TileBox : public ImageBox {
 public:
  explicit TileBox(QWidget* parent);

  std::function<void(int x, int y)> on_mouse_down;
  std::function<void(int x, int y)> on_mouse_move;
  std::function<void()> on_mouse_up;
  // A key pressed while the tile has the focus; false leaves the key to the window.
  std::function<bool(int key)> on_key;
  std::function<void()> on_focus_out;

 protected:
  // Any button; the second press of a double click arrives here as well.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};
