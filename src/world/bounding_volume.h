#pragma once

#include "platform/math/vector.h"

namespace glowmere {

// The bounds of a mesh: its eight box corners, a centre and a radius.
struct BoundingVolume {
  math::Vec4 corners[8] = {};
  math::Vec4 centre = {};
  float radius = 0.0f;
};

}  // namespace glowmere
