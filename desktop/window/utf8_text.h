#pragma once
// The windows' texts are kept as UTF-8 in their definition tables; the toolkit wants QStrings.
#include <QString>
#include <string_view>

inline QString Text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
