// The window icon is carried as plain pixels; it must be the committed PNG icons exactly.
#include <gtest/gtest.h>

#include "icon_expectations.h"
#include "offscreen_app.h"
#include "sizeladder_program.h"

TEST(SizeladderIcon, IsTheCommittedPngsPixelForPixel) {
  OffscreenApp();
  ExpectIconIsThePngs(SizeladderIcon(), QStringLiteral(SIZELADDER_ICONS "/sizeladder-"));
}
