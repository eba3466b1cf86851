#include "device_pixels.h"

#include <QCoreApplication>
#include <QtGlobal>

void UseDevicePixels() {
  // Off: scaling by the screen's dots per inch, which Qt would otherwise take from Xft.dpi,
  // QT_FONT_DPI or the Windows display setting.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  // Factors set by hand or by the desktop (KDE passes its scale as QT_SCREEN_SCALE_FACTORS) apply
  // even with that off, so they are dropped.
  for (const char* factor : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"}) qunsetenv(factor);
  // Fonts given in points and the style's metrics, which grow with the screen's dots per inch.
  QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
}
