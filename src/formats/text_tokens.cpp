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
    if (cut > start) tokens.emplace_back(line, start, cut - start);
    start = cut + 1;
  }
  line.erase(0, start);
  if (!line.empty()) tokens.push_back(line);
}

float parseFloat(const std::string& token) { return static_cast<float>(std::atof(token.c_str())); }

int32_t parseInt(const std::string& token) {
  // strtol instead of atoi: the same reading, without undefined behaviour on overflow.
  errno = 0;
  const long value = std::strtol(token.c_str(), nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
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
    wide.push_back(static_cast<char16_t>(static_cast<int16_t>(static_cast<signed char>(byte))));
  }
  return wide;
}

}  // namespace glowmere
