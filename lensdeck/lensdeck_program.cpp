#include "lensdeck_program.h"

#include <memory>

#include "form1.h"
#include "lensdeck_icons.h"
#include "main_block.h"

QIcon LensdeckIcon() {
  return IconFromPixels(
      {lensdeck_icons::lensdeck_16_argb, lensdeck_icons::lensdeck_32_argb,
       lensdeck_icons::lensdeck_48_argb, lensdeck_icons::lensdeck_64_argb,
       lensdeck_icons::lensdeck_128_argb, lensdeck_icons::lensdeck_256_argb});
}

int RunLensdeck(int argc, char** argv) {
  // The window is built, then FormCreate runs; it is still hidden.
  return RunProgram(argc, argv, LensdeckIcon,
                    []() -> std::unique_ptr<QWidget> { return std::make_unique<TForm1>(); });
}
