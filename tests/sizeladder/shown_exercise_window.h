#pragma once
// A shown exercise window on Qt's offscreen platform, over a recording display that starts at
// 1920 × 1080. Mouse input goes to the window's native window, as the platform would send it, so
// that Qt routes it by what lies under the pointer and by which widget holds the mouse.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWindow>
#include <memory>
#include <string>
#include <string_view>

#include "exercise_window.h"
#include "exercise_window_definition.h"
#include "gif_picture.h"
#include "offscreen_app.h"
#include "picture_image.h"
#include "recording_display.h"
#include "sizeladder_pictures.h"
#include "utf8_text.h"

// The pixels a tile must show: its GIF's first frame, decoded afresh.
inline QImage ExpectedTile(Tile tile) {
  const GifPicture gif = GifPicture::Decode(sizeladder_pictures::File(RowOf(tile).picture));
  return IndexedImage(gif.frame().bitmap, std::nullopt).convertToFormat(QImage::Format_RGB32);
}

// The object name of the tile's control, as the window's definition gives it.
inline std::string TileName(Tile tile) {
  for (const ControlDefinition& control : kControls)
    if (control.role == ControlRole::kTile && control.item == static_cast<int>(Index(tile)))
      return std::string(control.name);
  ADD_FAILURE() << "no control shows tile " << Index(tile);
  return {};
}

inline QRgb ButtonFaceColour() { return QApplication::palette().color(QPalette::Button).rgb(); }
inline QRgb ButtonShadowColour() { return QApplication::palette().color(QPalette::Dark).rgb(); }
inline constexpr QRgb kLime = 0xFF00FF00;
inline constexpr QRgb kRed = 0xFFFF0000;

class ShownExerciseWindow : public ::testing::Test {
 protected:
  ShownExerciseWindow() {
    OffscreenApp();
    window_ = std::make_unique<ExerciseWindow>();
    window_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }

  ExerciseWindow& window() { return *window_; }
  const OrderingBoard& board() { return window_->board(); }

  template <typename Control = QWidget>
  Control* Find(std::string_view name) {
    auto* control = window_->findChild<Control*>(Text(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }

  // The centre of a control, in window coordinates.
  QPoint CentreOf(std::string_view name) {
    QWidget* control = Find(name);
    return control->mapTo(window_.get(), control->rect().center());
  }

  // Mouse events in window coordinates; points outside the window are allowed.
  void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(window_->windowHandle(), button, {}, at);
  }
  void Move(QPoint at) { QTest::mouseMove(window_->windowHandle(), at); }
  void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseRelease(window_->windowHandle(), button, {}, at);
  }
  // A drag from `from` to `to` through a few moves, released at `to`.
  void Drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton) {
    Press(from, button);
    for (int step = 1; step <= 4; ++step) Move(from + (to - from) * step / 4);
    Release(to, button);
  }
  void Click(std::string_view name) {
    QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, CentreOf(name));
  }

  // The window as it is drawn, every control in its stacking order.
  QImage Render() { return window_->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  RecordingDisplay display_{{1920, 1080}};
  ScopedDisplayBackend scoped_display_{display_};
  std::unique_ptr<ExerciseWindow> window_;
};
