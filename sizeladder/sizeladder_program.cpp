#include "sizeladder_program.h"

#include <QApplication>
#include <memory>

#include "device_pixels.h"
#include "form1.h"
#include "main_block.h"
#include "toolkit_translation.h"
#include "sizeladder_icons.h"
#include "utf8_character_type.h"
#include "window_platform.h"

QIcon SizeladderIcon() {
  return IconFromPixels(
      {sizeladder_icons::sizeladder_16_rgba, sizeladder_icons::sizeladder_32_rgba,
       sizeladder_icons::sizeladder_48_rgba, sizeladder_icons::sizeladder_64_rgba,
       sizeladder_icons::sizeladder_128_rgba, sizeladder_icons::sizeladder_256_rgba});
}

int RunSizeladder(int argc, char** argv) {
  UseDevicePixels();
  UseWindowPlatformForSession();
  QApplication application(argc, argv);
  UseUtf8CharacterType();
  InstallToolkitTranslation();
  QApplication::setWindowIcon(SizeladderIcon());
  // The window is built from its definition, then FormCreate runs; it is still hidden.
  return RunMainWindow(std::make_unique<TForm1>());
}
