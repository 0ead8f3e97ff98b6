#pragma once

#include <string>

#include "mesh.h"

namespace glowmere::tools {

// Writes a mesh as a Wavefront OBJ file: one object, triangles only, "f position/texcoord/normal".
// Values are written with four decimals; equal positions, normals and texture coordinates are
// written once. The texture coordinate's v is stored as 1 - v, since the program's importer flips
// it back to a top-left origin. `comment` lines open the file, each prefixed with "# ". Returns
// false when the file cannot be written.
bool writeObj(const std::string& path, const Mesh& mesh, const std::string& comment);

}  // namespace glowmere::tools
