#include "utf8_character_type.h"

#include <langinfo.h>
#include <strings.h>

#include <clocale>
#include <string>

namespace {

bool IsUtf8(const char* codeset) {
  return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0;
}

// The locale's language and territory without its encoding and modifier: "ru_RU" of
// "ru_RU.KOI8-R", "C" of "C".
std::string LanguagePart(const char* locale) {
  const std::string name = locale != nullptr ? locale : "C";
  return name.substr(0, name.find_first_of(".@"));
}

}  // namespace

void UseUtf8CharacterType() {
  if (IsUtf8(nl_langinfo(CODESET))) return;
  const std::string same_language = LanguagePart(std::setlocale(LC_CTYPE, nullptr)) + ".UTF-8";
  // setlocale leaves the character type unchanged when it refuses a name; if no UTF-8 locale is
  // installed at all, only the legacy title stays wrong, and the program runs on.
  for (const char* name : {same_language.c_str(), "C.UTF-8", "C.utf8"})
    if (std::setlocale(LC_CTYPE, name) != nullptr) return;
}
