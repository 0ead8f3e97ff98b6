/*
 * Scans a PLY text line by line, each line starting after a line feed, and accepts it at the first
 * line whose first word is end_header.
 */
#include "formats/ply_header_check.h"

namespace glowmere {

namespace {

constexpr std::string_view headerEnd = "end_header";

// Whether the line beginning at `start` ends the header.
bool endsHeader(std::string_view text, std::size_t start) {
  const std::size_t word = text.find_first_not_of(" \t", start);
  if (word == std::string_view::npos || text.compare(word, headerEnd.size(), headerEnd) != 0) return false;
  const std::size_t after = word + headerEnd.size();
  return after == text.size() || std::string_view("\n\r \t").find(text[after]) != std::string_view::npos;
}

}  // namespace

std::string whyPlyHeaderRefused(std::string_view text) {
  // The bound is <= so that a text ending in a line feed still has its empty last line tested;
  // endsHeader finds no word there.
  for (std::size_t start = 0; start <= text.size();) {
    if (endsHeader(text, start)) return "";
    const std::size_t lineEnd = text.find('\n', start);
    if (lineEnd == std::string_view::npos) break;
    start = lineEnd + 1;
  }
  return "no line begins with end_header, so its header never ends";
}

}  // namespace glowmere
