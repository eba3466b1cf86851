// The window icon is carried as plain pixels; it must be the committed PNG icons exactly.
#include <gtest/gtest.h>

#include "icon_expectations.h"
#include "lensdeck_program.h"
#include "offscreen_app.h"

TEST(LensdeckIcon, IsTheCommittedPngsPixelForPixel) {
  OffscreenApp();
  ExpectIconIsThePngs(LensdeckIcon(), QStringLiteral(LENSDECK_ICONS "/lensdeck-"));
}
