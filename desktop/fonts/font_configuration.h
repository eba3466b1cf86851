#pragma once
// The process's own font configuration. On Linux the toolkit would otherwise have fontconfig read
// the system's whole configuration and list every installed font at each start, and a user's or
// administrator's font settings (antialiasing, hinting, which face stands in for a family) would
// change how the windows look. Given its own configuration, built in memory, fontconfig knows only
// the faces the windows draw and fixed rendering settings. Nothing is read from the configuration
// folders; a face whose folder has a valid entry in the system's font cache is taken from there,
// any other is read from its file; nothing is scanned, so no file is ever written.
#include <QFont>
#include <string>
#include <vector>

struct OwnFaces {
  std::vector<std::string> files;  // font files, one face each
  std::string fallback_family;     // the face for every family that none of them holds
};

// Makes `faces` the process's whole font configuration, with slight hinting, greyscale
// antialiasing, the default LCD filter and no sub-pixel order. Must run before the application
// object. When a file is missing or cannot be read, the system's configuration stays in force
// and false is returned (font_configuration_fontconfig.cpp).
//
// HoldOwnRendering sets that same rendering on `font` itself, where the toolkit looks before
// fontconfig: slight hinting, and greyscale antialiasing without sub-pixel colours. From Qt 6.8 on,
// the session's X resources Xft.hintstyle and Xft.rgba outrank fontconfig on every desktop but
// KDE's and LXQt's. Xft.antialias outranks it too, and no font setting can refuse that one.
#ifdef _WIN32
// The toolkit asks the window system itself for its fonts here: there is no configuration of our
// own to give it.
inline bool UseOwnFontConfiguration(const OwnFaces&) { return false; }
// A hinting preference would make the toolkit draw with DirectWrite instead of GDI.
inline void HoldOwnRendering(QFont&) {}
#else
bool UseOwnFontConfiguration(const OwnFaces& faces);
void HoldOwnRendering(QFont& font);
#endif
