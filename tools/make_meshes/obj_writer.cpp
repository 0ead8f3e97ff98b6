/*
 * Writes a Mesh as a Wavefront OBJ file. Each vertex's position, texture coordinate and normal are
 * formatted to four decimals and numbered by a LineTable for that kind, so equal text is written
 * once. Faces refer to these lines by their 1-based indices. The file holds comment lines first,
 * then all v, all vt and all vn lines, then one f line per triangle.
 */
#include "obj_writer.h"

#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

namespace glowmere::tools {

namespace {

std::string fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  // %.4f prints values such as -0.00004 as "-0.0000". Replacing that text keeps equal values as
  // equal lines, so they are merged.
  return std::string(text) == "-0.0000" ? std::string("0.0000") : std::string(text);
}

// Numbers the distinct lines of one kind ("v ...", "vt ...", "vn ...") in order of first use.
class LineTable {
 public:
  int indexOf(const std::string& line) {
    // emplace inserts only when the line is new, numbering it size + 1, the next 1-based OBJ
    // index. A repeated line gets the number from its first use.
    const auto [it, added] = numbers_.emplace(line, static_cast<int>(lines_.size()) + 1);
    if (added) lines_.push_back(line);
    return it->second;
  }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::map<std::string, int> numbers_;
  std::vector<std::string> lines_;
};

}  // namespace

bool writeObj(const std::string& path, const Mesh& mesh, const std::string& comment) {
  LineTable positions, texCoords, normals;
  struct Corner {
    int position, texCoord, normal;
  };
  std::vector<Corner> corners;
  corners.reserve(mesh.vertices().size());
  for (const Vertex& v : mesh.vertices()) {
    corners.push_back({positions.indexOf("v " + fixed(v.position.x) + " " + fixed(v.position.y) + " " + fixed(v.position.z)),
                       texCoords.indexOf("vt " + fixed(v.uv.x) + " " + fixed(1.0 - v.uv.y)),
                       normals.indexOf("vn " + fixed(v.normal.x) + " " + fixed(v.normal.y) + " " + fixed(v.normal.z))});
  }

  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  std::istringstream commentLines(comment);
  for (std::string line; std::getline(commentLines, line);) std::fprintf(file, "# %s\n", line.c_str());
  for (const auto* table : {&positions, &texCoords, &normals}) {
    for (const std::string& line : table->lines()) std::fprintf(file, "%s\n", line.c_str());
  }
  for (const auto& t : mesh.triangles()) {
    std::fprintf(file, "f");
    for (int i : t) std::fprintf(file, " %d/%d/%d", corners[i].position, corners[i].texCoord, corners[i].normal);
    std::fprintf(file, "\n");
  }
  // Returns true only if the file was opened and then closed without error.
  return std::fclose(file) == 0;
}

}  // namespace glowmere::tools
