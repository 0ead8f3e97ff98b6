#pragma once

#include "platform/math/matrix.h"
#include "platform/math/vector.h"

namespace glowmere::math {

// The plane a·x + b·y + c·z + d = 0; (a, b, c) is its normal.
struct Plane {
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  float d = 0.0f;
};

// The plane through three points; its unit normal is (p2 − p1) × (p3 − p1).
Plane planeFromPoints(const Vec3& p1, const Vec3& p2, const Vec3& p3);
// Scales the plane so its normal has unit length; the zero plane when the normal has no length.
Plane planeNormalize(const Plane& p);
// The plane taken as a row vector times m; to move a plane by a transform, pass the inverse
// transpose of that transform.
Plane planeTransform(const Plane& p, const Matrix& m);
// a·x + b·y + c·z + d: the signed distance of the point for a normalized plane.
float planeDotCoord(const Plane& p, const Vec3& v);
// Reflection about the plane (normalized first).
Matrix matrixReflect(const Plane& p);

}  // namespace glowmere::math
