/*
 * Builds a four-vertex, two-triangle water quad and derives its bounds from a box grown over its
 * corners.
 */
#include "formats/mesh_data.h"

namespace glowmere {

MeshData buildWaterQuadData(float width, float depth) {
  const float x = width / 2.0f;
  const float z = depth / 2.0f;
  MeshData data;
  const float corners[4][4] = {{-x, z, 0, 0}, {x, z, 1, 0}, {-x, -z, 0, 1}, {x, -z, 1, 1}};
  BoxFromOrigin box;
  for (const auto& c : corners) {
    data.vertices.push_back(MeshVertex{{c[0], 0.0f, c[1], 1.0f}, {0, 1, 0}, {c[2], c[3]}, {1, 0, 0}, {0, 0, 1}});
    box.add({c[0], 0.0f, c[1]});
  }
  data.indices = {0, 1, 2, 1, 3, 2};
  // A flat box would have no height; width 4 and depth 2 give x -2..2, y -0.1..0.1, z -1..1.
  box.minimum.y = -0.1f;
  box.maximum.y = 0.1f;
  data.bounds = boundingVolumeFromBox(box.minimum, box.maximum);
  return data;
}

}  // namespace glowmere
