#include "lensdeck_program.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <memory>

#include "close_on_signal.h"
#include "form1.h"
#include "lensdeck_icons.h"

namespace {

QIcon LensdeckIcon() {
  QIcon icon;
  for (const auto png : {lensdeck_icons::lensdeck_16_png, lensdeck_icons::lensdeck_32_png,
                         lensdeck_icons::lensdeck_48_png, lensdeck_icons::lensdeck_64_png,
                         lensdeck_icons::lensdeck_128_png, lensdeck_icons::lensdeck_256_png}) {
    QPixmap size;
    const std::span<const std::uint8_t> bytes = png();
    if (size.loadFromData(bytes.data(), static_cast<uint>(bytes.size()), "PNG"))
      icon.addPixmap(size);
  }
  return icon;
}

}  // namespace

int RunLensdeck(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setWindowIcon(LensdeckIcon());
  // The window is built, then FormCreate runs; it is still hidden.
  auto form = std::make_unique<TForm1>();
  // The session's end (SIGTERM, SIGHUP, SIGINT) closes the window like its close box. Where the
  // signals cannot be watched the program runs all the same.
  CloseOnSignals(*form);
  form->show();
  // Closing the only window ends the loop.
  const int code = QApplication::exec();
  // The orderly exit: the window is hidden, FormDestroy restores the display, the controls and
  // pictures are freed.
  form.reset();
  return code;
}
