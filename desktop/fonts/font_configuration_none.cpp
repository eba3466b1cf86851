#include "font_configuration.h"

// The toolkit asks the window system itself for its fonts here: there is no configuration of our
// own to give it.
bool UseOwnFontConfiguration(const OwnFaces&) { return false; }

// A hinting preference would make the toolkit draw with DirectWrite instead of GDI.
void HoldOwnRendering(QFont&) {}
