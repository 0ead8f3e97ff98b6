/*
 * Builds the vertex and index data that draws all six cube faces in one call. Each face is a quad
 * that fills the target, and each of its corners carries the cube direction through it, the face's
 * right and up axes and the face index.
 */
#include "gpu/cube_face_mesh.h"

namespace glowmere {

namespace {

struct FaceData {
  float corners[4][3];  // directions through the clip corners (-1, 1), (1, 1), (-1, -1), (1, -1)
  float right[3];
  float up[3];
};

// Faces are in the order +X, -X, +Y, -Y, +Z, -Z. Corner c of each face lies at clipCorners[c].
constexpr FaceData faces[6] = {
    {{{1, 1, 1}, {1, 1, -1}, {1, -1, 1}, {1, -1, -1}}, {0, 0, -1}, {0, 1, 0}},
    {{{-1, 1, -1}, {-1, 1, 1}, {-1, -1, -1}, {-1, -1, 1}}, {0, 0, 1}, {0, 1, 0}},
    {{{-1, 1, -1}, {1, 1, -1}, {-1, 1, 1}, {1, 1, 1}}, {1, 0, 0}, {0, 0, -1}},
    {{{-1, -1, 1}, {1, -1, 1}, {-1, -1, -1}, {1, -1, -1}}, {1, 0, 0}, {0, 0, 1}},
    {{{-1, 1, 1}, {1, 1, 1}, {-1, -1, 1}, {1, -1, 1}}, {1, 0, 0}, {0, 1, 0}},
    {{{1, 1, -1}, {-1, 1, -1}, {1, -1, -1}, {-1, -1, -1}}, {-1, 0, 0}, {0, 1, 0}},
};

constexpr float clipCorners[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};

}  // namespace

CubeFaceMeshData buildCubeFaceMeshData() {
  CubeFaceMeshData data;
  for (uint32_t f = 0; f < 6; ++f) {
    const FaceData& face = faces[f];
    for (int c = 0; c < 4; ++c) {
      data.vertices.push_back({{clipCorners[c][0], clipCorners[c][1]},
                               {face.corners[c][0], face.corners[c][1], face.corners[c][2]},
                               {face.right[0], face.right[1], face.right[2]},
                               {face.up[0], face.up[1], face.up[2]},
                               f});
    }
    // The four vertices of face f start at 4·f; face 2, for example, uses vertices 8..11.
    const auto base = static_cast<uint16_t>(4 * f);
    // Two triangles per face: corners 0, 1, 2 (top-left, top-right, bottom-left) and 1, 3, 2
    // (top-right, bottom-right, bottom-left).
    for (uint16_t k : {0, 1, 2, 1, 3, 2}) data.indices.push_back(static_cast<uint16_t>(base + k));
  }
  return data;
}

}  // namespace glowmere
