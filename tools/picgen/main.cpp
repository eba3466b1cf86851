// picgen: draws and encodes every picture of both programs.
//
//   picgen SOURCE_ROOT                    writes the pictures under SOURCE_ROOT/lensdeck/pictures
//                                         and SOURCE_ROOT/sizeladder/pictures
//   picgen --contact-sheet FILE.png       writes the slides on one sheet instead
//
// A file whose bytes are already right is left untouched, so its time stamp does not change.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <exception>

#include "icons.h"
#include "picture_set.h"

namespace {

bool WriteIfChanged(const QString& path, const QByteArray& bytes) {
  QFile existing(path);
  if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes) return true;
  existing.close();
  if (!QDir().mkpath(QFileInfo(path).path())) return false;
  QFile out(path);
  return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size() &&
         out.flush();
}

int Usage() {
  std::fprintf(stderr, "usage: picgen SOURCE_ROOT | picgen --contact-sheet FILE.png\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Nothing is shown: the pictures are drawn off screen, with fonts from fixed files.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments().mid(1);
  try {
    if (args.size() == 2 && args[0] == QLatin1String("--contact-sheet")) {
      if (!WriteIfChanged(args[1], icons::Png(ContactSheet()))) {
        std::fprintf(stderr, "picgen: cannot write %s\n", qPrintable(args[1]));
        return 1;
      }
      return 0;
    }
    if (args.size() != 1 || args[0].startsWith(QLatin1Char('-'))) return Usage();
    const QDir root(args[0]);
    for (const OutputFile& file : AllPictures()) {
      const QString path = root.filePath(file.path);
      if (!WriteIfChanged(path, file.bytes)) {
        std::fprintf(stderr, "picgen: cannot write %s\n", qPrintable(path));
        return 1;
      }
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "picgen: %s\n", error.what());
    return 1;
  }
  return 0;
}
