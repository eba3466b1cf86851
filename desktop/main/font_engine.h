#pragma once
// The toolkit's font engine, chosen before the application object exists. On Windows, text is
// drawn through GDI, as the toolkit did before it took DirectWrite by default and as Windows' own
// programs draw it: DirectWrite's ink reaches a column past the advances that lay the titles and
// captions out, so their last letter would be cut. Elsewhere the toolkit's own choice stands.
#ifdef _WIN32
void UseLessonFontEngine();  // font_engine_windows.cpp
#else
// FreeType, through fontconfig, is the one engine here.
inline void UseLessonFontEngine() {}
#endif
