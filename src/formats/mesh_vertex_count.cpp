/*
 * Counts the vertices a mesh file's text states, taking lines split at line feeds with leading
 * spaces and tabs dropped. For OBJ every v line is counted, and the scan stops as soon as the
 * count passes maxVertices. For PLY only lines before end_header are looked at, and each element
 * vertex count is compared on its own. Both return the reason built by moreThan, or an empty
 * string.
 */
#include "formats/mesh_vertex_count.h"

#include <cstdlib>

namespace glowmere {

namespace {

// The line beginning at `start`, without its line end.
std::string_view lineAt(std::string_view text, std::size_t start) {
  const std::size_t end = text.find('\n', start);
  return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::string_view withoutLeadingBlanks(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  return first == std::string_view::npos ? std::string_view() : line.substr(first);
}

std::string moreThan(std::size_t maxVertices, const std::string& stated) {
  return stated + ", more than the " + std::to_string(maxVertices) + " vertices 16-bit indices can address";
}

}  // namespace

std::string whyObjVertexCountRefused(std::string_view text, std::size_t maxVertices) {
  std::size_t positions = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::string_view line = withoutLeadingBlanks(lineAt(text, start));
    // Only a v followed by a blank counts, so vt and vn lines do not, and && keeps the count from
    // growing on other lines; with maxVertices 65536 the 65537th v line refuses.
    if (line.size() >= 2 && line[0] == 'v' && (line[1] == ' ' || line[1] == '\t') && ++positions > maxVertices) {
      return moreThan(maxVertices, "it has more than " + std::to_string(maxVertices) + " vertex positions (v lines)");
    }
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return "";
}

std::string whyPlyVertexCountRefused(std::string_view text, std::size_t maxVertices) {
  for (std::size_t start = 0; start < text.size();) {
    std::string_view line = withoutLeadingBlanks(lineAt(text, start));
    if (line.starts_with("end_header")) break;
    // "element vertex <count>", the words separated by spaces or tabs.
    if (line.starts_with("element") && line.size() > 7 && (line[7] == ' ' || line[7] == '\t')) {
      line = withoutLeadingBlanks(line.substr(7));
      if (line.starts_with("vertex") && line.size() > 6 && (line[6] == ' ' || line[6] == '\t')) {
        const std::string count(withoutLeadingBlanks(line.substr(6)));
        // A count beyond the range of the number reads as its largest value: refused all the same.
        const unsigned long long stated = std::strtoull(count.c_str(), nullptr, 10);
        if (stated > maxVertices) return moreThan(maxVertices, "its header states " + std::to_string(stated) + " vertices");
      }
    }
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return "";
}

}  // namespace glowmere
