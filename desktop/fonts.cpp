#include "fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <cstddef>
#include <iterator>

namespace {

struct FaceSource {
  const char* family;     // the name the layout asks for
  const char* font_file;  // a copy of that face to load when the system lacks it, or nullptr
  const char* fallback;   // a face of similar width when neither is at hand
};

// Wine's faces carry the names and the widths of the originals; Liberation Sans has Arial's
// metrics.
constexpr FaceSource kFaceSources[] = {
    {"Tahoma", "/usr/share/wine/fonts/tahoma.ttf", "Liberation Sans"},
    {"MS Sans Serif", "/usr/share/wine/fonts/ms_sans_serif.ttf", "Liberation Sans"},
    {"Arial", nullptr, "Liberation Sans"},
};

QString ResolveFamily(const FaceSource& source) {
  const QString wanted = QString::fromLatin1(source.family);
  if (QFontDatabase::hasFamily(wanted)) return wanted;
  if (source.font_file != nullptr) {
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(source.font_file));
    if (id >= 0) {
      const QStringList loaded = QFontDatabase::applicationFontFamilies(id);
      if (!loaded.isEmpty()) return loaded.front();
    }
  }
  const QString fallback = QString::fromLatin1(source.fallback);
  if (QFontDatabase::hasFamily(fallback)) return fallback;
  // Whatever sans-serif the system offers; Qt's matching picks it from the style hint.
  return QString();
}

}  // namespace

QString TypefaceFamily(Typeface face) {
  // Resolved once per face for the run: loading a font file twice would register it twice.
  static QString families[std::size(kFaceSources)];
  static bool resolved[std::size(kFaceSources)] = {};
  const auto index = static_cast<std::size_t>(face);
  if (!resolved[index]) {
    families[index] = ResolveFamily(kFaceSources[index]);
    resolved[index] = true;
  }
  return families[index];
}

QFont LessonFont(Typeface face, int pixel_height) {
  QFont font;
  const QString family = TypefaceFamily(face);
  if (!family.isEmpty()) font.setFamilies({family});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixel_height);
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  font.setUnderline(false);
  return font;
}
