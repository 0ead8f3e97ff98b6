#pragma once

#include <cstdint>
#include <vector>

#include "formats/bounding_volume.h"

namespace glowmere {

// The vertex of every mesh the geometry effects draw: 60 bytes of little-endian floats.
struct MeshVertex {
  float position[4];  // w is always 1
  float normal[3];
  float texCoord[2];
  float tangent[3];
  float bitangent[3];
};
static_assert(sizeof(MeshVertex) == 60, "MeshVertex is laid out as the input layout expects");

// A triangle list with 16-bit indices and its object-space bounds, ready to become GPU buffers.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;
  BoundingVolume bounds;
};

// A flat quad at y = 0 in the x-z plane, centred on the origin, `width` along x and `depth` along
// z, facing up; its bounds are 0.2 thick.
MeshData buildWaterQuadData(float width, float depth);

}  // namespace glowmere
