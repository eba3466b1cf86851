#include "main_block.h"

#include <QApplication>
#include <QPixmap>

#include "close_on_signal.h"

QIcon IconFromPngs(std::initializer_list<EmbeddedPicture> sizes) {
  QIcon icon;
  for (const EmbeddedPicture png : sizes) {
    const std::span<const std::uint8_t> bytes = png();
    QPixmap size;
    if (size.loadFromData(bytes.data(), static_cast<uint>(bytes.size()), "PNG"))
      icon.addPixmap(size);
  }
  return icon;
}

int RunMainWindow(std::unique_ptr<QWidget> window) {
  // The session's end closes the window like its close box. Where the signals cannot be watched
  // the program runs all the same.
  CloseOnSignals(*window);
  window->show();
  const int code = QApplication::exec();
  window.reset();
  return code;
}
