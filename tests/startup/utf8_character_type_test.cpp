// The character type made UTF-8: from the C locale, from a legacy 8-bit locale (keeping its
// language), and not at all where it is UTF-8 already. The Russian locales come from LOCPATH.
#include "utf8_character_type.h"

#include <gtest/gtest.h>
#include <langinfo.h>

#include <clocale>
#include <string>

namespace {

struct Case {
  const char* started_in;
  const char* character_type;  // LC_CTYPE afterwards
};

std::string Current(int category) { return std::setlocale(category, nullptr); }

TEST(Utf8CharacterType, OnlyTheCharacterTypeBecomesUtf8) {
  const Case cases[] = {
      {"C", "C.UTF-8"},
      {"POSIX", "C.UTF-8"},  // no POSIX.UTF-8: the plain UTF-8 locale
      {"C.UTF-8", "C.UTF-8"},
      {"ru_RU.KOI8-R", "ru_RU.UTF-8"},
      {"ru_RU.UTF-8", "ru_RU.UTF-8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.started_in);
    ASSERT_NE(std::setlocale(LC_ALL, c.started_in), nullptr) << "locale not found";
    const std::string others =
        Current(LC_COLLATE);  // the C library may rename it ("C" for "POSIX")
    UseUtf8CharacterType();
    EXPECT_EQ(Current(LC_CTYPE), c.character_type);
    EXPECT_STREQ(nl_langinfo(CODESET), "UTF-8");
    for (const int other : {LC_COLLATE, LC_MESSAGES, LC_NUMERIC, LC_TIME})
      EXPECT_EQ(Current(other), others);
  }
  std::setlocale(LC_ALL, "C");
}

}  // namespace
