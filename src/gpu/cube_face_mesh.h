#pragma once

#include <cstdint>
#include <vector>

namespace glowmere {

// One corner of a cube face drawn as a full-target quad: its clip position, the cube direction
// through it, the face's right and up axes and the face index.
struct CubeFaceVertex {
  float clip[2];
  float direction[3];
  float right[3];
  float up[3];
  uint32_t face;
};
static_assert(sizeof(CubeFaceVertex) == 48);

struct CubeFaceMeshData {
  std::vector<CubeFaceVertex> vertices;  // 4 per face, faces +X, -X, +Y, -Y, +Z, -Z
  std::vector<uint16_t> indices;         // 6 per face
};

CubeFaceMeshData buildCubeFaceMeshData();

}  // namespace glowmere
