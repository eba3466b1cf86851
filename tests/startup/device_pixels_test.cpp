// One window pixel to one device pixel on Qt's offscreen platform, whatever scale the session
// asks for: by factor, per screen and by dots per inch, all at once.
#include "device_pixels.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <cstdlib>

namespace {

TEST(DevicePixels, NoScaleAppliesAndAPointIsReckonedAt96Dpi) {
  ::setenv("QT_SCALE_FACTOR", "1.5", 1);
  ::setenv("QT_SCREEN_SCALE_FACTORS", "2", 1);
  ::setenv("QT_FONT_DPI", "144", 1);
  UseDevicePixels();
  int argc = 1;
  char name[] = "device_pixels_test";
  char* argv[] = {name, nullptr};
  QGuiApplication application(argc, argv);

  EXPECT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
  QWindow window;
  window.resize(884, 562);
  window.create();
  EXPECT_EQ(window.devicePixelRatio(), 1.0);

  QFont pixels(QStringLiteral("Liberation Sans"));
  pixels.setPixelSize(19);
  EXPECT_EQ(QFontInfo(pixels).pixelSize(), 19);
  QFont points(QStringLiteral("Liberation Sans"));
  points.setPointSize(12);
  EXPECT_EQ(QFontInfo(points).pixelSize(), 16);  // 12 points at 96 dots per inch, not at 144
}

}  // namespace
