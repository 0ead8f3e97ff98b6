#pragma once

#include <string>
#include <string_view>

namespace glowmere {

// Whether the bytes are UTF-8 text: every character in its shortest form, no surrogate, nothing
// beyond U+10FFFF.
bool isUtf8(std::string_view text);

// The text as valid UTF-8 for a format that holds nothing else (JSON): UTF-8 text unchanged;
// otherwise each backslash doubled and each byte that is not part of a UTF-8 character written as
// \xHH (two upper-case hex digits), so that names made of any bytes (file names are) can be
// printed and told apart.
std::string escapedUtf8(std::string_view text);

}  // namespace glowmere
