#include "lensdeck_program.h"

#include <QApplication>
#include <memory>

#include "device_pixels.h"
#include "form1.h"
#include "lensdeck_icons.h"
#include "main_block.h"
#include "toolkit_translation.h"
#include "utf8_character_type.h"
#include "window_platform.h"

QIcon LensdeckIcon() {
  return IconFromPixels(
      {lensdeck_icons::lensdeck_16_rgba, lensdeck_icons::lensdeck_32_rgba,
       lensdeck_icons::lensdeck_48_rgba, lensdeck_icons::lensdeck_64_rgba,
       lensdeck_icons::lensdeck_128_rgba, lensdeck_icons::lensdeck_256_rgba});
}

int RunLensdeck(int argc, char** argv) {
  UseDevicePixels();
  UseWindowPlatformForSession();
  QApplication application(argc, argv);
  UseUtf8CharacterType();
  InstallToolkitTranslation();
  QApplication::setWindowIcon(LensdeckIcon());
  // The window is built, then FormCreate runs; it is still hidden.
  return RunMainWindow(std::make_unique<TForm1>());
}
