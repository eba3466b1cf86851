#include "font_configuration.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <set>

namespace {

// The cache that fc-cache keeps of every folder of installed fonts, shared by all programs.
constexpr const char* kSystemCache = "/var/cache/fontconfig";

std::string Escaped(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// The rendering that Debian's configuration gives these faces: slight hinting, antialiasing, the
// default LCD filter. The sub-pixel order, which Debian leaves unset, is set to none: unset, the
// toolkit would take it from the session's X resources on some desktops. A family that no face
// holds (the toolkit's "Sans Serif", any unknown name) ends with the fallback face, as the
// system's sans-serif does.
std::string Rendering(const std::string& fallback_family) {
  return "<fontconfig>\n"
         "  <cachedir>" +
         std::string(kSystemCache) +
         "</cachedir>\n"
         "  <match target=\"pattern\">\n"
         "    <edit name=\"family\" mode=\"append_last\"><string>" +
         Escaped(fallback_family) +
         "</string></edit>\n"
         "    <edit name=\"hintstyle\" mode=\"assign\"><const>hintslight</const></edit>\n"
         "    <edit name=\"antialias\" mode=\"assign\"><bool>true</bool></edit>\n"
         "    <edit name=\"lcdfilter\" mode=\"assign\"><const>lcddefault</const></edit>\n"
         "    <edit name=\"rgba\" mode=\"assign\"><const>none</const></edit>\n"
         "  </match>\n"
         "</fontconfig>\n";
}

// The faces' folders as fontconfig lists them from the cache, with every face but ours turned
// away. The faces are chosen by their file property, not by file-name globs: fontconfig 2.15
// (Debian 13) no longer turns away a cached face by a glob.
std::string CachedFolders(const std::set<std::string>& folders,
                          const std::vector<std::string>& files) {
  std::string text = "<fontconfig>\n";
  for (const std::string& folder : folders) text += "  <dir>" + Escaped(folder) + "</dir>\n";
  text += "  <selectfont>\n    <acceptfont>\n";
  for (const std::string& file : files) {
    text += "      <pattern><patelt name=\"file\"><string>" + Escaped(file) +
            "</string></patelt></pattern>\n";
  }
  text += "    </acceptfont>\n    <rejectfont><pattern/></rejectfont>\n  </selectfont>\n";
  return text + "</fontconfig>\n";
}

bool Parse(FcConfig* config, const std::string& text) {
  return FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(text.c_str()),
                                        FcTrue) == FcTrue;
}

// A valid cache entry for `folder`, loaded without scanning the folder (so without writing one).
bool IsCached(FcConfig* config, const std::string& folder) {
  FcCache* cache =
      FcDirCacheLoad(reinterpret_cast<const FcChar8*>(folder.c_str()), config, nullptr);
  if (cache == nullptr) return false;
  FcDirCacheUnload(cache);
  return true;
}

std::set<std::string> Files(FcFontSet* fonts) {
  std::set<std::string> files;
  for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
      files.insert(reinterpret_cast<const char*>(file));
  }
  return files;
}

// Builds the configuration: faces whose folder the system's cache holds come from the cache,
// the others are read from their files. False when a face is missing or unreadable.
bool Build(FcConfig* config, const OwnFaces& faces) {
  if (!Parse(config, Rendering(faces.fallback_family))) return false;
  std::set<std::string> cached;
  std::vector<std::string> read;
  for (const std::string& file : faces.files) {
    const std::string folder = std::filesystem::path(file).parent_path().string();
    if (cached.contains(folder) || IsCached(config, folder)) {
      cached.insert(folder);
    } else {
      read.push_back(file);
    }
  }
  if (!cached.empty() && !Parse(config, CachedFolders(cached, faces.files))) return false;
  // Only folders with a valid cache entry are listed, so building scans none of them.
  if (FcConfigBuildFonts(config) != FcTrue) return false;
  for (const std::string& file : read) {
    if (FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str())) != FcTrue)
      return false;
  }
  std::set<std::string> held = Files(FcConfigGetFonts(config, FcSetSystem));
  held.merge(Files(FcConfigGetFonts(config, FcSetApplication)));
  return held == std::set<std::string>(faces.files.begin(), faces.files.end());
}

}  // namespace

bool UseOwnFontConfiguration(const OwnFaces& faces) {
  if (faces.files.empty() || faces.fallback_family.empty()) return false;
  FcConfig* config = FcConfigCreate();
  if (config == nullptr) return false;
  // The current configuration holds a reference of its own; the toolkit releases it at exit.
  const bool used = Build(config, faces) && FcConfigSetCurrent(config) == FcTrue;
  FcConfigDestroy(config);
  return used;
}

void HoldOwnRendering(QFont& font) {
  font.setHintingPreference(QFont::PreferVerticalHinting);  // hintslight
  font.setStyleStrategy(QFont::NoSubpixelAntialias);        // rgba none
}
