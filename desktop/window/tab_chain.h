#pragma once
// The keyboard's way through a window's own chain of controls, as both windows work it.
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <cstddef>
#include <ranges>

// Where Tab (next) or Shift+Tab moves the focus: to the control after (before) the focused one,
// round from the end to the start; with none of them focused, to the first (last). Nullptr for an
// empty chain.
template <std::ranges::random_access_range Chain>
auto NextInTabChain(const Chain& chain, const QWidget* focused, bool next)
    -> std::ranges::range_value_t<Chain> {
  const std::size_t size = std::ranges::size(chain);
  if (size == 0) return nullptr;
  const auto at = std::ranges::find(chain, focused);
  if (at == std::ranges::end(chain)) return next ? chain[0] : chain[size - 1];
  const auto index = static_cast<std::size_t>(at - std::ranges::begin(chain));
  return chain[(index + (next ? 1 : size - 1)) % size];
}

// Enter presses the button with the focus, as Space does (the button takes Space itself). True when
// it did, the key then taken.
inline bool EnterPressesFocusedButton(QKeyEvent& event, QWidget* focused) {
  if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter) return false;
  auto* button = qobject_cast<QPushButton*>(focused);
  if (button == nullptr) return false;
  event.accept();
  button->click();
  return true;
}
