/*
 * Component-wise arithmetic, dot and cross products, length and normalization for three-component
 * vectors.
 */
#include "platform/math/vector.h"

#include <cmath>

namespace glowmere::math {

Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(const Vec3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }

float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float length(const Vec3& v) { return std::sqrt(dot(v, v)); }

Vec3 normalize(const Vec3& v) {
  const float len = length(v);
  // Dividing a zero vector would divide by zero; (3, 4, 0) has length 5 and becomes (0.6, 0.8, 0).
  if (len == 0.0f) return {};
  return {v.x / len, v.y / len, v.z / len};
}

}  // namespace glowmere::math
