// The process's own font configuration: only the faces the windows draw, fixed rendering, the
// user's and administrator's settings left unread, and the system's configuration kept when a
// face is missing. Each case runs in a process of its own: the configuration is the process's.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "font_configuration.h"
#include "fonts.h"

namespace {

OwnFaces AllFaces() {
  return LessonFaces({Typeface::kTahoma, Typeface::kMsSansSerif, Typeface::kArial});
}

std::set<std::string> ListedFiles() {
  std::set<std::string> files;
  FcPattern* everything = FcPatternCreate();
  FcObjectSet* file_only = FcObjectSetBuild(FC_FILE, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, everything, file_only);
  for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
      files.insert(reinterpret_cast<const char*>(file));
  }
  if (fonts != nullptr) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(file_only);
  FcPatternDestroy(everything);
  return files;
}

// What fontconfig gives the toolkit for `family` at `pixels`: the file and the rendering.
struct Rendering {
  std::string file;
  int hint_style = -1, lcd_filter = -1, rgba = -1;
  FcBool antialias = FcFalse;
};

Rendering Match(const char* family, double pixels) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixels);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  Rendering rendering;
  if (match == nullptr) return rendering;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
    rendering.file = reinterpret_cast<const char*>(file);
  FcPatternGetInteger(match, FC_HINT_STYLE, 0, &rendering.hint_style);
  FcPatternGetInteger(match, FC_LCD_FILTER, 0, &rendering.lcd_filter);
  FcPatternGetInteger(match, FC_RGBA, 0, &rendering.rgba);
  FcPatternGetBool(match, FC_ANTIALIAS, 0, &rendering.antialias);
  FcPatternDestroy(match);
  return rendering;
}

// A user's fonts.conf and an administrator's FONTCONFIG_FILE that turn antialiasing off and send
// Tahoma elsewhere: under the system's configuration both would change the match.
void WriteUsersSettings(const std::filesystem::path& folder) {
  const char settings[] =
      "<?xml version=\"1.0\"?><fontconfig>"
      "<match target=\"font\"><edit name=\"antialias\" mode=\"assign\"><bool>false</bool></edit>"
      "<edit name=\"hintstyle\" mode=\"assign\"><const>hintfull</const></edit></match>"
      "<match target=\"pattern\"><test name=\"family\"><string>Tahoma</string></test>"
      "<edit name=\"family\" mode=\"assign\" binding=\"strong\"><string>DejaVu Sans</string>"
      "</edit></match></fontconfig>";
  std::filesystem::create_directories(folder / "fontconfig");
  std::ofstream(folder / "fontconfig" / "fonts.conf") << settings;
  std::ofstream(folder / "admin.conf") << settings;
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  setenv("FONTCONFIG_FILE", (folder / "admin.conf").c_str(), 1);
}

// Each file once, the toolkit's default face always, and no face that the window does not draw.
TEST(LessonFaces, HoldTheFilesOfTheFacesDrawnAndTheDefaultFace) {
  const std::string tahoma = "/usr/share/wine/fonts/tahoma.ttf";
  // Liberation Sans 2 is in liberation2/ on Debian 12 (fonts-liberation2) and in liberation/ on
  // Debian 13 (fonts-liberation).
  const std::string liberation =
      std::filesystem::exists("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf")
          ? "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"
          : "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  struct Case {
    std::initializer_list<Typeface> drawn;
    std::vector<std::string> files;
  };
  const Case cases[] = {
      {{Typeface::kArial}, {liberation, dejavu}},
      {{Typeface::kTahoma, Typeface::kMsSansSerif}, {tahoma, liberation, dejavu}},
      {{Typeface::kTahoma, Typeface::kMsSansSerif, Typeface::kArial}, {tahoma, liberation, dejavu}},
  };
  for (const Case& c : cases) {
    const OwnFaces faces = LessonFaces(c.drawn);
    EXPECT_EQ(faces.files, c.files);
    EXPECT_EQ(faces.fallback_family, "DejaVu Sans");
  }
}

class FontConfiguration : public testing::Test {
 protected:
  void SetUp() override {
    for (const std::string& file : AllFaces().files)
      if (!std::filesystem::exists(file)) GTEST_SKIP() << file << " is not installed";
  }
};

TEST_F(FontConfiguration, HoldsOnlyTheFacesTheWindowsDrawWithFixedRendering) {
  const std::filesystem::path folder = testing::TempDir() + "font-configuration-user";
  WriteUsersSettings(folder);
  const OwnFaces faces = AllFaces();
  ASSERT_TRUE(UseOwnFontConfiguration(faces));
  EXPECT_EQ(ListedFiles(), std::set<std::string>(faces.files.begin(), faces.files.end()));
  const std::string tahoma = "/usr/share/wine/fonts/tahoma.ttf";
  const std::string fallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  // Tahoma is Wine's face, whatever the user asked; a family no face holds ends with the
  // toolkit's default face; every one is drawn the same way.
  for (const auto& [family, file] : {std::pair{"Tahoma", tahoma}, std::pair{"Sans Serif", fallback},
                                     std::pair{"Helvetica", fallback}}) {
    SCOPED_TRACE(family);
    const Rendering rendering = Match(family, 21);
    EXPECT_EQ(rendering.file, file);
    EXPECT_EQ(rendering.hint_style, FC_HINT_SLIGHT);
    EXPECT_EQ(rendering.antialias, FcTrue);
    EXPECT_EQ(rendering.lcd_filter, FC_LCD_DEFAULT);
    EXPECT_EQ(rendering.rgba, FC_RGBA_NONE);
  }

  // The toolkit, started after it, knows these families alone and draws the same faces as
  // under the system's configuration.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "font-configuration-test";
  char* argv[] = {name, nullptr};
  const QGuiApplication application(argc, argv);
  QStringList families = QFontDatabase::families();
  families.removeAll(QStringLiteral("Sans Serif"));
  families.removeAll(QStringLiteral("Serif"));
  families.removeAll(QStringLiteral("Monospace"));
  families.sort();
  QStringList expected = {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                          QStringLiteral("Tahoma")};
  expected.sort();
  EXPECT_EQ(families, expected);
  EXPECT_EQ(TypefaceFamily(Typeface::kTahoma), QStringLiteral("Tahoma"));
  EXPECT_EQ(TypefaceFamily(Typeface::kMsSansSerif), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(QFontInfo(LessonFont(Typeface::kTahoma, 21)).family(), QStringLiteral("Tahoma"));
  EXPECT_EQ(QFontInfo(LessonFont(Typeface::kTahoma, 21)).pixelSize(), 21);
  EXPECT_EQ(QFontInfo(QGuiApplication::font()).family(), QStringLiteral("DejaVu Sans"));
}

TEST_F(FontConfiguration, AMissingFaceLeavesTheSystemsConfiguration) {
  OwnFaces faces = AllFaces();
  faces.files.push_back("/nonexistent/face.ttf");
  FcConfig* const system = FcConfigGetCurrent();
  EXPECT_FALSE(UseOwnFontConfiguration(faces));
  EXPECT_EQ(FcConfigGetCurrent(), system);
  // Every installed face stays listed, not only the windows' ones.
  EXPECT_GT(ListedFiles().size(), faces.files.size());
}

TEST_F(FontConfiguration, NothingToHoldLeavesTheSystemsConfiguration) {
  FcConfig* const system = FcConfigGetCurrent();
  EXPECT_FALSE(UseOwnFontConfiguration({{}, "DejaVu Sans"}));
  EXPECT_FALSE(UseOwnFontConfiguration({AllFaces().files, ""}));
  EXPECT_EQ(FcConfigGetCurrent(), system);
}

}  // namespace
