#pragma once

#include <cstdint>

#include "formats/bounding_volume.h"
#include "platform/math/matrix.h"
#include "world/view_camera.h"

namespace glowmere {

// Which faces of a cube view a node can show up in: bit f is set when some part of the node's
// bounds (its local box carried into the world) may lie inside face f's frustum, that is, the
// view of faceView[f] through projection. A face is left out only when all eight box corners lie
// clearly outside one of its clip planes (left, right, bottom, top, near, far), so that every
// triangle the face would draw of the node is one the rasterizer would clip away entirely.
uint8_t cubeFacesReached(const BoundingVolume& localBounds, const math::Matrix& world,
                         const math::Matrix (&faceView)[cubeFaceCount], const math::Matrix& projection);

}  // namespace glowmere
