/*
 * Checks whether bytes are well-formed UTF-8 and, when they are not, rewrites them so that the
 * result is. Both public functions walk the text with characterLength, which decodes one character
 * and returns 0 for any ill-formed sequence.
 */
#include "formats/utf8_text.h"

#include <cstdint>

namespace glowmere {

namespace {

// The length of the UTF-8 character at `at`, or 0 when the bytes there are none.
std::size_t characterLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t first = byte(at);
  if (first < 0x80) return 1;
  std::size_t length = 0;
  uint32_t lowest = 0;
  // Lead bytes 0xC0 and 0xC1 could only start overlong two-byte forms. They fall to the reject
  // branch, together with the continuation bytes 0x80..0xBF and the bytes 0xF5..0xFF.
  if (first >= 0xC2 && first <= 0xDF) {
    length = 2;
    lowest = 0x80;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3;
    lowest = 0x800;
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4;
    lowest = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  // The mask strips the length marker bits; for length 3 it is 0xFF >> 4 = 0x0F.
  uint32_t code = first & (0xFF >> (length + 1));
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  // Rejects overlong forms (E0 80 80 decodes to 0, below 0x800), values past U+10FFFF and UTF-16
  // surrogates.
  if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

bool isUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = characterLength(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string escapedUtf8(std::string_view text) {
  if (isUtf8(text)) return std::string(text);
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string escaped;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = characterLength(text, at);
    if (length == 0) {
      const auto byte = static_cast<uint8_t>(text[at]);
      escaped += {'\\', 'x', hex[byte >> 4], hex[byte & 0xF]};
      at += 1;
    } else if (text[at] == '\\') {
      escaped += "\\\\";
      at += 1;
    } else {
      escaped.append(text.substr(at, length));
      at += length;
    }
  }
  return escaped;
}

}  // namespace glowmere
