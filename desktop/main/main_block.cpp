#include "main_block.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <bit>
#include <cmath>
#include <cstddef>

#include "close_on_signal.h"
#include "command_line.h"
#include "device_pixels.h"
#include "font_engine.h"
#include "fonts.h"
#include "graphical_session.h"
#include "heap_reuse.h"
#include "toolkit_translation.h"
#include "utf8_character_type.h"
#include "window_platform.h"

QIcon IconFromPixels(std::initializer_list<EmbeddedPicture> sizes) {
  QIcon icon;
  for (const EmbeddedPicture pixels : sizes) {
    const std::span<const std::uint8_t> bytes = pixels();
    const auto side =
        static_cast<int>(std::lround(std::sqrt(static_cast<double>(bytes.size()) / 4)));
    if (side == 0 ||
        static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4 != bytes.size())
      continue;
    // The pixmap keeps showing the compiled-in words, and the window system is handed them as they
    // stand: they are already in the one format both use. They are stored little-endian; a
    // big-endian machine reads their bytes as R, G, B, A with red and blue exchanged, and makes
    // its own copy.
    constexpr bool kNativeWords = std::endian::native == std::endian::little;
    QImage image(bytes.data(), side, side, side * 4,
                 kNativeWords ? QImage::Format_ARGB32 : QImage::Format_RGBA8888);
    if (!kNativeWords) image = image.rgbSwapped().convertToFormat(QImage::Format_ARGB32);
    icon.addPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
  }
  return icon;
}

void UseStyleColours() {
  if (QGuiApplication::platformName() != QLatin1String("windows"))
    QApplication::setPalette(QApplication::style()->standardPalette());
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

int RunProgram(const ProgramIdentity& program, int argc, char** argv, OwnFaces (*faces)(),
               QIcon (*icon)(), std::unique_ptr<QWidget> (*make_window)()) {
  if (const std::optional<int> answered = AnswerCommandLine(program, argc, argv)) return *answered;
  KeepFreedMemoryForReuse();
  UseDevicePixels();
  UseWindowPlatformForSession();
  UseLessonFontEngine();
  if (!GraphicalSessionFound(argc, argv)) return ReportNoGraphicalSession(program);
  NameProgramForDesktop(program);
  UseOwnFontConfiguration(faces());
  QApplication application(argc, argv);
  UseUtf8CharacterType();
  UseStyleColours();
  InstallToolkitTranslation();
  std::unique_ptr<QWidget> window = make_window();
  // Given to the window, not the application, so that the toolkit hands it to the window system
  // once; an application icon is handed over twice as the native window is made. Dialogs opened
  // over the window take it from there.
  window->setWindowIcon(icon());
  return RunMainWindow(std::move(window));
}
