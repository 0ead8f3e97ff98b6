#pragma once

#include "platform/math/vector.h"

namespace glowmere {

// The bounds of a mesh: its eight box corners, a centre and a radius.
struct BoundingVolume {
  math::Vec4 corners[8] = {};
  math::Vec4 centre = {};
  float radius = 0.0f;
};

// The bounds of an axis-aligned box. Corners run top (max y) then bottom, each far (max z) then
// near, each min x then max x; the centre is halfway between corners 0 and 7 and the radius half
// the box diagonal.
BoundingVolume boundingVolumeFromBox(const math::Vec3& minimum, const math::Vec3& maximum);

// An axis-aligned box grown from the origin: it starts as the single point (0, 0, 0) and takes in
// every point added, so it always contains the origin.
struct BoxFromOrigin {
  math::Vec3 minimum;
  math::Vec3 maximum;

  void add(const math::Vec3& point);
};

}  // namespace glowmere
