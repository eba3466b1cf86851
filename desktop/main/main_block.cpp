#include "main_block.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <cmath>
#include <cstddef>

#include "close_on_signal.h"
#include "command_line.h"
#include "device_pixels.h"
#include "graphical_session.h"
#include "toolkit_translation.h"
#include "utf8_character_type.h"
#include "window_platform.h"

QIcon IconFromPixels(std::initializer_list<EmbeddedPicture> sizes) {
  QIcon icon;
  for (const EmbeddedPicture pixels : sizes) {
    const std::span<const std::uint8_t> bytes = pixels();
    const auto side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(bytes.size()) / 4)));
    if (side == 0 || static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4 != bytes.size())
      continue;
    // The pixmap keeps showing the compiled-in bytes: they are already in a format it can hold.
    const QImage image(bytes.data(), side, side, side * 4, QImage::Format_RGBA8888_Premultiplied);
    icon.addPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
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

int RunProgram(const ProgramIdentity& program, int argc, char** argv, QIcon (*icon)(),
               std::unique_ptr<QWidget> (*make_window)()) {
  if (const std::optional<int> answered = AnswerCommandLine(program, argc, argv)) return *answered;
  UseDevicePixels();
  UseWindowPlatformForSession();
  if (!GraphicalSessionFound(argc, argv)) return ReportNoGraphicalSession(program);
  NameProgramForDesktop(program);
  QApplication application(argc, argv);
  UseUtf8CharacterType();
  InstallToolkitTranslation();
  QApplication::setWindowIcon(icon());
  return RunMainWindow(make_window());
}
