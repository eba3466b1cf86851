#include "font_configuration.h"

#include <fontconfig/fontconfig.h>

namespace {

// The rendering that Debian's configuration gives these faces: slight hinting, antialiasing, the
// default LCD filter. The sub-pixel order, which Debian leaves unset, is set to none: unset, the
// toolkit would take it from the session's X resources on some desktops. A family that no face
// holds (the toolkit's "Sans Serif", any unknown name) ends with the fallback face, as the
// system's sans-serif does.
std::string ConfigurationText(const std::string& fallback_family) {
  return "<?xml version=\"1.0\"?>\n<fontconfig>\n"
         "  <match target=\"pattern\">\n"
         "    <edit name=\"family\" mode=\"append_last\"><string>" + fallback_family +
         "</string></edit>\n"
         "    <edit name=\"hintstyle\" mode=\"assign\"><const>hintslight</const></edit>\n"
         "    <edit name=\"antialias\" mode=\"assign\"><bool>true</bool></edit>\n"
         "    <edit name=\"lcdfilter\" mode=\"assign\"><const>lcddefault</const></edit>\n"
         "    <edit name=\"rgba\" mode=\"assign\"><const>none</const></edit>\n"
         "  </match>\n"
         "</fontconfig>\n";
}

}  // namespace

bool UseOwnFontConfiguration(const OwnFaces& faces) {
  if (faces.files.empty() || faces.fallback_family.empty()) return false;
  FcConfig* config = FcConfigCreate();
  if (config == nullptr) return false;
  const std::string text = ConfigurationText(faces.fallback_family);
  bool complete = FcConfigParseAndLoadFromMemory(
                      config, reinterpret_cast<const FcChar8*>(text.c_str()), FcTrue) == FcTrue;
  for (const std::string& file : faces.files) {
    if (!complete) break;
    // Reads the face's names and character coverage from the file; a missing or unreadable file
    // adds nothing and fails.
    complete = FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str())) ==
               FcTrue;
  }
  // The current configuration holds a reference of its own; the toolkit releases it at exit.
  const bool used = complete && FcConfigSetCurrent(config) == FcTrue;
  FcConfigDestroy(config);
  return used;
}
