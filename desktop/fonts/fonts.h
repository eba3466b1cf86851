#pragma once
// The typefaces the windows are laid out for. Where the system lacks one, a face of the same name
// shipped with Wine is loaded, or else a sans-serif of similar width is used, so that every text
// still fits its control on one line.
#include <QFont>
#include <QString>
#include <initializer_list>

#include "font_configuration.h"

enum class Typeface { kTahoma, kMsSansSerif, kArial };

// The family drawn for `face`: the face itself, a loaded copy of it, or its substitute.
QString TypefaceFamily(Typeface face);

// A regular font of `face`, `pixel_height` pixels high (the character height of the layout).
QFont LessonFont(Typeface face, int pixel_height);

// The faces a window draws as font files, for the process's own font configuration: the files of
// the typefaces in `drawn` (Tahoma, or the stand-in for Arial and MS Sans Serif) and the toolkit's
// default face, as found on a system with the programs' packages. A font the window does not draw
// would only cost its reading at every start.
OwnFaces LessonFaces(std::initializer_list<Typeface> drawn);
