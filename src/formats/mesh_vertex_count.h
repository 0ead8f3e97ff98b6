#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace glowmere {

// The vertices a mesh file states, read from its text before the importer is given it, so that a
// file with more vertices than a mesh may have is refused at once instead of after an import that
// can take minutes. Empty when the file states at most `maxVertices`; otherwise why it is refused.

// An OBJ file: its `v` lines (after any spaces or tabs, a `v` followed by a space or a tab), one
// per vertex position. The player draws one mesh of a file, and an OBJ file for it holds one mesh:
// a file with more positions than its mesh may have vertices is refused, even when its first mesh
// would use fewer of them.
std::string whyObjVertexCountRefused(std::string_view text, std::size_t maxVertices);

// A PLY file: the count of its header's `element vertex` line (a PLY file holds one mesh).
std::string whyPlyVertexCountRefused(std::string_view text, std::size_t maxVertices);

}  // namespace glowmere
