/*
 * Overloads that interpolate and accumulate float, Vec3 and Color track values one component at a
 * time, each vector form calling the float form per component.
 */
#pragma once

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace glowmere {

// Component-wise arithmetic on the value types of tracks, in single precision.

inline float lerpValue(float from, float to, float f) { return from + f * (to - from); }
// f = 0 gives from and f = 1 gives to; f outside that range extrapolates.
inline math::Vec3 lerpValue(const math::Vec3& from, const math::Vec3& to, float f) {
  return {lerpValue(from.x, to.x, f), lerpValue(from.y, to.y, f), lerpValue(from.z, to.z, f)};
}
inline math::Color lerpValue(const math::Color& from, const math::Color& to, float f) {
  return {lerpValue(from.r, to.r, f), lerpValue(from.g, to.g, f), lerpValue(from.b, to.b, f),
          lerpValue(from.a, to.a, f)};
}

// value += scale × factor
inline void addScaled(float& value, float scale, float factor) { value += scale * factor; }
inline void addScaled(math::Vec3& value, float scale, const math::Vec3& factor) {
  addScaled(value.x, scale, factor.x);
  addScaled(value.y, scale, factor.y);
  addScaled(value.z, scale, factor.z);
}
inline void addScaled(math::Color& value, float scale, const math::Color& factor) {
  addScaled(value.r, scale, factor.r);
  addScaled(value.g, scale, factor.g);
  addScaled(value.b, scale, factor.b);
  addScaled(value.a, scale, factor.a);
}

}  // namespace glowmere
