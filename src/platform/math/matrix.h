#pragma once

#include "platform/math/vector.h"

namespace glowmere::math {

// A 4x4 single-precision matrix stored row by row. Points are row vectors: p' = p × M, so the
// translation sits in the fourth row. View and projection matrices are left-handed.
struct Matrix {
  float m[4][4] = {};
};

Matrix matrixIdentity();
Matrix matrixScaling(float sx, float sy, float sz);
Matrix matrixRotationX(float angle);
Matrix matrixRotationY(float angle);
Matrix matrixRotationZ(float angle);
Matrix matrixTranslation(float x, float y, float z);
// a × b: a point transformed by the result is transformed by a first, then by b.
Matrix matrixMultiply(const Matrix& a, const Matrix& b);
Matrix matrixTranspose(const Matrix& m);
// Writes the inverse of m to out and returns true; returns false and leaves out as it was when m
// is singular.
bool matrixInverse(Matrix& out, const Matrix& m);
// Camera at eye looking at target, with up giving the vertical direction.
Matrix matrixLookAtLH(const Vec3& eye, const Vec3& target, const Vec3& up);
// Perspective projection with a vertical field of view in radians and aspect = width / height;
// depth runs from 0 at the near plane to 1 at the far plane.
Matrix matrixPerspectiveFovLH(float fieldOfViewY, float aspect, float nearZ, float farZ);

// Transforms of vectors by a matrix (row-vector convention).
Vec3 vec3TransformCoord(const Vec3& v, const Matrix& m);  // (v, 1) × m, divided by its w
Vec4 vec3Transform(const Vec3& v, const Matrix& m);       // (v, 1) × m
Vec4 vec4Transform(const Vec4& v, const Matrix& m);       // v × m

}  // namespace glowmere::math
