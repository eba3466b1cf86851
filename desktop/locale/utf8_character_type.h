#pragma once
// Qt hands every 8-bit text to the window system as UTF-8, whatever the locale. Xlib, which writes
// a window's legacy title (WM_NAME), reads such text by the C library's character type instead, so
// a program started in the C locale, as on a minimal system or in a kiosk session, would have its
// Cyrillic title stored as the UTF-8 bytes read one by one as Latin-1.

// Switches the character type (LC_CTYPE) to UTF-8 if the locale in force uses another encoding:
// the same language with UTF-8 where that locale exists, else C.UTF-8. Every other category is
// left as it is. The application object applies the environment's locale when it is built, so
// this is called after that and before the first window is made.
#ifdef _WIN32
// Qt gives Windows every text as UTF-16, so the C library's character type never reaches a window
// and nothing needs to change.
inline void UseUtf8CharacterType() {}
#else
void UseUtf8CharacterType();  // utf8_character_type_posix.cpp
#endif
