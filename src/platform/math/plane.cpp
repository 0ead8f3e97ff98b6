/*
 * Builds, normalizes, transforms and tests planes stored as (a, b, c, d), and makes reflection
 * matrices from them.
 */
#include "platform/math/plane.h"

#include <cmath>

namespace glowmere::math {

Plane planeFromPoints(const Vec3& p1, const Vec3& p2, const Vec3& p3) {
  // Collinear points give a zero cross product, hence a zero normal.
  const Vec3 n = normalize(cross(p2 - p1, p3 - p1));
  return {n.x, n.y, n.z, -dot(p1, n)};
}

Plane planeNormalize(const Plane& p) {
  const float len = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
  if (len == 0.0f) return {};
  return {p.a / len, p.b / len, p.c / len, p.d / len};
}

Plane planeTransform(const Plane& p, const Matrix& m) {
  const Vec4 r = vec4Transform({p.a, p.b, p.c, p.d}, m);
  return {r.x, r.y, r.z, r.w};
}

float planeDotCoord(const Plane& p, const Vec3& v) { return p.a * v.x + p.b * v.y + p.c * v.z + p.d; }

Matrix matrixReflect(const Plane& plane) {
  const Plane p = planeNormalize(plane);
  const float n[4] = {p.a, p.b, p.c, p.d};
  Matrix r = matrixIdentity();
  for (int row = 0; row < 4; ++row) {
    // The fourth row picks up −2·d·n, which moves the mirror off the origin; for the plane y = 0,
    // only m[1][1] changes, to 1 − 2 = −1.
    for (int col = 0; col < 3; ++col) r.m[row][col] -= 2.0f * n[row] * n[col];
  }
  return r;
}

}  // namespace glowmere::math
