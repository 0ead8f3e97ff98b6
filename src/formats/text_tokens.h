#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace glowmere {

// The tokens of one text line in their order; token 0 is the line's keyword.
using TokenList = std::vector<std::string>;

// Appends to `tokens` the pieces of `line` that lie between characters of `separators`; runs of
// separators produce no empty tokens. The line is consumed: on return it holds the last token, or
// is empty.
void splitLine(std::string& line, std::string_view separators, TokenList& tokens);

// The token as the C library's atof reads it (longest valid numeric prefix, 0 when there is none),
// rounded to single precision.
float parseFloat(const std::string& token);
// The token as the C library's atoi reads it (optional sign, decimal digits up to the first other
// character, 0 when there is none). Values beyond the 32-bit range saturate.
int32_t parseInt(const std::string& token);
// Whether the token is written as a number the way scene files are meant to hold one, so that the
// readers above take all of it: a decimal number (optional sign, digits with an optional "." part,
// an optional exponent: "0.5", "-3", ".5", "1e2") or a whole number (optional sign and digits).
// Anything else ("1,5", "1.5m", "zero", "0x10", "inf") is read by its valid prefix or as 0.
bool isDecimalNumber(std::string_view token);
bool isWholeNumber(std::string_view token);
// True only for the exact words "true", "TRUE", "t", "T", "YES", "Y", "JA" and "J".
bool parseBool(const std::string& token);
// Each byte becomes one 16-bit code unit by sign extension (0x80..0xFF get 0xFF as high byte).
std::u16string toWide(std::string_view narrow);

}  // namespace glowmere
