/*
 * Turns an axis-aligned box into its eight corners, a centre and a radius, and grows a box one
 * point at a time.
 */
#include "formats/bounding_volume.h"

#include <cmath>

namespace glowmere {

BoundingVolume boundingVolumeFromBox(const math::Vec3& lo, const math::Vec3& hi) {
  BoundingVolume volume;
  const math::Vec4 corners[8] = {
      {lo.x, hi.y, hi.z, 1.0f}, {hi.x, hi.y, hi.z, 1.0f}, {lo.x, hi.y, lo.z, 1.0f}, {hi.x, hi.y, lo.z, 1.0f},
      {lo.x, lo.y, hi.z, 1.0f}, {hi.x, lo.y, hi.z, 1.0f}, {lo.x, lo.y, lo.z, 1.0f}, {hi.x, lo.y, lo.z, 1.0f},
  };
  for (int i = 0; i < 8; ++i) volume.corners[i] = corners[i];
  const math::Vec4& a = corners[0];
  // corners[0] is (lo.x, hi.y, hi.z) and corners[7] is (hi.x, lo.y, lo.z), opposite corners. Their
  // midpoint is the box centre and half their distance is the radius. Both w values are 1, so dw
  // is 0.
  const math::Vec4& b = corners[7];
  volume.centre = {a.x + (b.x - a.x) * 0.5f, a.y + (b.y - a.y) * 0.5f, a.z + (b.z - a.z) * 0.5f,
                   a.w + (b.w - a.w) * 0.5f};
  const float dx = a.x - volume.centre.x;
  const float dy = a.y - volume.centre.y;
  const float dz = a.z - volume.centre.z;
  const float dw = a.w - volume.centre.w;
  // For example, lo (0,0,0) and hi (2,2,2) give centre (1,1,1,1) and radius sqrt(3), about 1.732.
  volume.radius = std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
  return volume;
}

// Each axis is checked on its own, so one point may raise one bound and lower another. The box
// never shrinks.
void BoxFromOrigin::add(const math::Vec3& p) {
  if (p.x > maximum.x) maximum.x = p.x;
  if (p.x < minimum.x) minimum.x = p.x;
  if (p.y > maximum.y) maximum.y = p.y;
  if (p.y < minimum.y) minimum.y = p.y;
  if (p.z > maximum.z) maximum.z = p.z;
  if (p.z < minimum.z) minimum.z = p.z;
}

}  // namespace glowmere
