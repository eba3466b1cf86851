#include "sizeladder_program.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <memory>

#include "close_on_signal.h"
#include "form1.h"
#include "sizeladder_icons.h"

namespace {

QIcon SizeladderIcon() {
  QIcon icon;
  for (const auto png : {sizeladder_icons::sizeladder_16_png, sizeladder_icons::sizeladder_32_png,
                         sizeladder_icons::sizeladder_48_png, sizeladder_icons::sizeladder_64_png,
                         sizeladder_icons::sizeladder_128_png,
                         sizeladder_icons::sizeladder_256_png}) {
    QPixmap size;
    const std::span<const std::uint8_t> bytes = png();
    if (size.loadFromData(bytes.data(), static_cast<uint>(bytes.size()), "PNG"))
      icon.addPixmap(size);
  }
  return icon;
}

}  // namespace

int RunSizeladder(int argc, char** argv) {
  QApplication application(argc, argv);
  // The program's icon, for the task bar and the window switcher.
  QApplication::setWindowIcon(SizeladderIcon());
  // The window is built from its definition, then FormCreate runs; it is still hidden.
  auto form = std::make_unique<TForm1>();
  Form1 = form.get();
  // The session's end (SIGTERM, SIGHUP, SIGINT) closes the window like its close box. Where the
  // signals cannot be watched the program runs all the same.
  CloseOnSignals(*form);
  form->show();
  // Closing the only window, by its close box or Alt+F4, ends the loop.
  const int code = QApplication::exec();
  // The orderly exit: the window is hidden, FormDestroy restores the display, the controls and
  // pictures are freed.
  form.reset();
  return code;
}
