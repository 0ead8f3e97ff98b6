#pragma once

#include <cstdint>

#include "formats/bounding_volume.h"
#include "platform/math/matrix.h"
#include "world/view_camera.h"

namespace glowmere {

// The clip planes (left, right, bottom, top, near, far) of each face of a cube view, in world
// space: the view of faceView[f] through projection. A point p lies inside a plane q when p·q >= 0.
struct CubeFaceFrusta {
  static constexpr int planeCount = 6;
  math::Vec4 planes[cubeFaceCount][planeCount];
};
CubeFaceFrusta cubeFaceFrusta(const math::Matrix (&faceView)[cubeFaceCount], const math::Matrix& projection);

// Which faces of a cube view a node can show up in: bit f is set when some part of the node's
// bounds (its local box carried into the world) may lie inside face f's frustum. A face is left
// out only when all eight box corners lie clearly outside one of its clip planes, so that every
// triangle the face would draw of the node is one the rasterizer would clip away entirely.
uint8_t cubeFacesReached(const BoundingVolume& localBounds, const math::Matrix& world, const CubeFaceFrusta& frusta);

}  // namespace glowmere
