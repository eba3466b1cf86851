#include "sizeladder_program.h"

#include <memory>

#include "form1.h"
#include "main_block.h"
#include "sizeladder_icons.h"

QIcon SizeladderIcon() {
  return IconFromPixels(
      {sizeladder_icons::sizeladder_16_argb, sizeladder_icons::sizeladder_32_argb,
       sizeladder_icons::sizeladder_48_argb, sizeladder_icons::sizeladder_64_argb,
       sizeladder_icons::sizeladder_128_argb, sizeladder_icons::sizeladder_256_argb});
}

int RunSizeladder(int argc, char** argv) {
  // The window is built from its definition, then FormCreate runs; it is still hidden.
  return RunProgram(argc, argv, SizeladderIcon,
                    []() -> std::unique_ptr<QWidget> { return std::make_unique<TForm1>(); });
}
