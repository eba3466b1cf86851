#include "fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

namespace {

// Where a face comes from: the system's own family of that name, else a copy of the face shipped
// with Wine (loaded into this process only), else the first installed family of similar width.
struct FaceSource {
  const char* family;
  const char* font_file;  // nullptr when there is no copy to load
  std::array<const char*, 2> similar;
};

// Liberation Sans has Arial's metrics; Arial, Tahoma and MS Sans Serif differ by a few per cent
// in width, which the controls' margins absorb.
constexpr std::array<FaceSource, 3> kFaceSources = {{
    {"Tahoma", "/usr/share/wine/fonts/tahoma.ttf", {"Liberation Sans", "Arial"}},
    // Wine's copy of MS Sans Serif is bitmap-only and would be turned down after loading it.
    {"MS Sans Serif", nullptr, {"Microsoft Sans Serif", "Liberation Sans"}},
    {"Arial", nullptr, {"Liberation Sans", nullptr}},
}};

// The layout asks for character heights such as 19 and 21 pixels. A bitmap-only face (the old
// MS Sans Serif, and Wine's copy of it, which offers one 13-pixel strike) would draw them far
// smaller, so only faces that scale count as found. The answer comes from the families the
// toolkit has already loaded: a family it does not hold is not scalable either. Asking whether a
// family exists instead would run the system's alias rules through fontconfig for every name.
bool Usable(const QString& family) { return QFontDatabase::isScalable(family); }

QString ResolveFamily(const FaceSource& source) {
  const QString wanted = QString::fromLatin1(source.family);
  if (Usable(wanted)) return wanted;
  if (source.font_file != nullptr) {
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(source.font_file));
    if (id >= 0) {
      for (const QString& loaded : QFontDatabase::applicationFontFamilies(id)) {
        if (Usable(loaded)) return loaded;
      }
    }
  }
  for (const char* similar : source.similar) {
    if (similar != nullptr && Usable(QString::fromLatin1(similar))) {
      return QString::fromLatin1(similar);
    }
  }
  // Nothing named is installed: Qt's matching picks a sans-serif from the style hint.
  return QString();
}

// Liberation Sans 2, where Debian 12's fonts-liberation2 installs it and where Debian 13's
// fonts-liberation does (Debian 13's fonts-liberation2 is only a transitional package). The
// first that exists is read.
constexpr std::array<const char*, 2> kLiberationSansFiles = {
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
};

// The file each face is drawn from where the packages the programs depend on are installed:
// Wine's Tahoma, and Liberation Sans for MS Sans Serif and Arial. Debian's default sans-serif, in
// which the toolkit draws its own menus and message boxes, is needed by every window.
std::string FaceFile(Typeface face) {
  if (face == Typeface::kTahoma) return "/usr/share/wine/fonts/tahoma.ttf";
  static const std::string liberation = [] {
    for (const char* file : kLiberationSansFiles) {
      if (QFile::exists(QString::fromLatin1(file))) return std::string(file);
    }
    return std::string(kLiberationSansFiles.front());
  }();
  return liberation;
}
constexpr const char* kDefaultFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDefaultFamily = "DejaVu Sans";

}  // namespace

OwnFaces LessonFaces(std::initializer_list<Typeface> drawn) {
  OwnFaces faces{{}, kDefaultFamily};
  for (const Typeface face : drawn) {
    const std::string file = FaceFile(face);
    if (std::find(faces.files.begin(), faces.files.end(), file) == faces.files.end())
      faces.files.push_back(file);
  }
  faces.files.emplace_back(kDefaultFile);
  return faces;
}

QString TypefaceFamily(Typeface face) {
  // Resolved once per face for the run, so that a font file is registered at most once.
  static std::array<QString, kFaceSources.size()> families;
  static std::array<bool, kFaceSources.size()> resolved = {};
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
  HoldOwnRendering(font);
  return font;
}
