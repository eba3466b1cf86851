# Script mode: writes the bytes of INPUT as a C++ array definition into OUTPUT.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){32})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT}
"// Generated at build time; do not edit.\n#include <cstdint>\n#include <span>\n\nnamespace ${NAMESPACE} {\nnamespace {\nalignas(16) const std::uint8_t data[${size} + 1] = {\n${bytes}0};\n}  // namespace\nstd::span<const std::uint8_t> ${ID}() { return {data, ${size}}; }\n}  // namespace ${NAMESPACE}\n")
