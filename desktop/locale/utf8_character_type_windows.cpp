#include "utf8_character_type.h"

// Qt gives Windows every text as UTF-16, so the C library's character type never reaches a window
// and nothing needs to change.
void UseUtf8CharacterType() {}
