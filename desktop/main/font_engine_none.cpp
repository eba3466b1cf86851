#include "font_engine.h"

// FreeType, through fontconfig, is the one engine here.
void UseLessonFontEngine() {}
