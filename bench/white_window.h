#pragma once
// A white top-level window of a fixed size and nothing in it: what any toolkit window of that size
// costs. White, so that a reader of the screen can tell it from anything drawn before it.
#include <QPalette>
#include <QWidget>
#include <memory>

#include "window_sizes.h"

inline std::unique_ptr<QWidget> WhiteWindow(WindowSize size) {
  auto window = std::make_unique<QWidget>();
  QPalette white = window->palette();
  white.setColor(QPalette::Window, Qt::white);
  window->setPalette(white);
  window->setAutoFillBackground(true);
  window->setFixedSize(size.width, size.height);
  return window;
}
