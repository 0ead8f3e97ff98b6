#pragma once

#include <optional>
#include <string>

#include "formats/mesh_data.h"

namespace glowmere {

// Reads the first mesh of a mesh file in any format the importer knows, with tangents computed,
// identical vertices joined, faces triangulated and texture coordinates flipped to a top-left
// origin. The mesh file and every file it names are read only when they are regular files of at
// most os::maxAssetFileBytes; what the OBJ reader reads is refused when a texture statement comes
// before its first material (whyMaterialLibraryRefused): a material library is then left out, the
// mesh file itself is not imported. An OBJ or PLY file that states more vertices than 16-bit
// indices can address is refused before it is parsed (whyObjVertexCountRefused). Nothing when the
// file cannot be read or is refused, holds no mesh, its first mesh has no triangles, or it has more
// vertices than 16-bit indices can address (said on the debugger output).
std::optional<MeshData> importMeshData(const std::string& path);

}  // namespace glowmere
