/*
 * Turns the tokens of a text line into values: it cuts a line at separator characters, reads
 * floats and 32-bit integers the way the C library does, checks whether a token is written
 * entirely as a number, matches a fixed set of true-words and widens bytes to 16-bit units. The
 * two number checks share two helpers. One drops a leading sign and the other counts leading
 * decimal digits.
 */
#include "formats/text_tokens.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace glowmere {

void splitLine(std::string& line, std::string_view separators, TokenList& tokens) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t cut = line.find_first_of(separators, start);
    if (cut == std::string::npos) break;
    // Adjacent separators leave an empty piece, which is skipped. With separators " ", the line "a
    // b" yields "a" and then "b".
    if (cut > start) tokens.emplace_back(line, start, cut - start);
    start = cut + 1;
  }
  // Erasing up to `start` leaves the text after the last separator, which becomes the final token.
  // A line that ends in a separator is left empty and adds nothing.
  line.erase(0, start);
  if (!line.empty()) tokens.push_back(line);
}

float parseFloat(const std::string& token) { return static_cast<float>(std::atof(token.c_str())); }

int32_t parseInt(const std::string& token) {
  // strtol instead of atoi: the same reading, without undefined behaviour on overflow.
  errno = 0;
  const long value = std::strtol(token.c_str(), nullptr, 10);
  // `long` may be 64-bit, so values outside the int32 range are clamped here. Where `long` is
  // 32-bit, strtol itself already returns LONG_MAX or LONG_MIN on overflow.
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

namespace {

// The number of decimal digits at the start of `text`.
std::size_t digitsAt(std::string_view text) {
  std::size_t count = 0;
  while (count < text.size() && text[count] >= '0' && text[count] <= '9') ++count;
  return count;
}

std::string_view withoutSign(std::string_view token) {
  if (!token.empty() && (token[0] == '+' || token[0] == '-')) token.remove_prefix(1);
  return token;
}

}  // namespace

bool isWholeNumber(std::string_view token) {
  const std::string_view digits = withoutSign(token);
  return !digits.empty() && digitsAt(digits) == digits.size();
}

bool isDecimalNumber(std::string_view token) {
  std::string_view rest = withoutSign(token);
  const std::size_t whole = digitsAt(rest);
  rest.remove_prefix(whole);
  std::size_t fraction = 0;
  if (!rest.empty() && rest[0] == '.') {
    rest.remove_prefix(1);
    fraction = digitsAt(rest);
    rest.remove_prefix(fraction);
  }
  // A lone sign, a lone "." or "e5" has no digits before the exponent and is rejected here.
  if (whole + fraction == 0) return false;
  if (!rest.empty() && (rest[0] == 'e' || rest[0] == 'E')) {
    rest = withoutSign(rest.substr(1));
    const std::size_t exponent = digitsAt(rest);
    // "1e" and "1e+" have no exponent digits and fail.
    if (exponent == 0) return false;
    rest.remove_prefix(exponent);
  }
  return rest.empty();
}

bool parseBool(const std::string& token) {
  static constexpr std::string_view trueWords[] = {"true", "TRUE", "t", "T", "YES", "Y", "JA", "J"};
  for (std::string_view word : trueWords) {
    if (token == word) return true;
  }
  return false;
}

std::u16string toWide(std::string_view narrow) {
  std::u16string wide;
  wide.reserve(narrow.size());
  for (const char byte : narrow) {
    // Going through signed char and then int16_t sign-extends the byte. 0xE9 becomes 0xFFE9, while
    // ASCII bytes keep their value.
    wide.push_back(static_cast<char16_t>(static_cast<int16_t>(static_cast<signed char>(byte))));
  }
  return wide;
}

}  // namespace glowmere
