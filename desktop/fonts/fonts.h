#pragma once
// The typefaces the windows are laid out for. Where the system lacks one, a face of the same name
// shipped with Wine is loaded, or else a sans-serif of similar width is used, so that every text
// still fits its control on one line.
#include <QFont>
#include <QString>

#include "font_configuration.h"

enum class Typeface { kTahoma, kMsSansSerif, kArial };

// The family drawn for `face`: the face itself, a loaded copy of it, or its substitute.
QString TypefaceFamily(Typeface face);

// A regular font of `face`, `pixel_height` pixels high (the character height of the layout).
QFont LessonFont(Typeface face, int pixel_height);

// The faces the windows draw as font files, for the process's own font configuration: Tahoma,
// the stand-in for Arial and MS Sans Serif, and the toolkit's default face, as found on a system
// with the programs' packages.
OwnFaces LessonFaces();
