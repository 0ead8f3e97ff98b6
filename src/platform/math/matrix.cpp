/*
 * Builds and combines 4x4 float matrices in the row-vector convention. A point is the row [x y z
 * 1] multiplied on the left, so translation sits in row 3 and matrixMultiply(a, b) applies a
 * first, then b. The builders for scaling, rotation, translation, look-at and perspective write
 * only the entries they need. matrixInverse uses cofactors and reports a singular matrix instead
 * of dividing by zero. The transform functions apply a matrix to vectors, and vec3TransformCoord
 * also divides by w.
 */
#include "platform/math/matrix.h"

#include <cmath>

namespace glowmere::math {

// The identity is a scaling by one along each axis.
Matrix matrixIdentity() { return matrixScaling(1.0f, 1.0f, 1.0f); }

Matrix matrixScaling(float sx, float sy, float sz) {
  Matrix r;
  r.m[0][0] = sx;
  r.m[1][1] = sy;
  r.m[2][2] = sz;
  r.m[3][3] = 1.0f;
  return r;
}

Matrix matrixRotationX(float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  Matrix r = matrixIdentity();
  r.m[1][1] = c;
  // Under the row convention, (0,1,0) goes to (0, c, s), so y turns toward z; at 90 degrees y maps
  // onto z.
  r.m[1][2] = s;
  r.m[2][1] = -s;
  r.m[2][2] = c;
  return r;
}

Matrix matrixRotationY(float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  Matrix r = matrixIdentity();
  r.m[0][0] = c;
  // (1,0,0) goes to (c, 0, -s); at 90 degrees x maps to -z and z maps to x.
  r.m[0][2] = -s;
  r.m[2][0] = s;
  r.m[2][2] = c;
  return r;
}

Matrix matrixRotationZ(float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  Matrix r = matrixIdentity();
  r.m[0][0] = c;
  // At 90 degrees (1,0,0) maps to (0,1,0).
  r.m[0][1] = s;
  r.m[1][0] = -s;
  r.m[1][1] = c;
  return r;
}

Matrix matrixTranslation(float x, float y, float z) {
  Matrix r = matrixIdentity();
  // The offset sits in the bottom row and is scaled by w. Points (w = 1) move, while directions (w
  // = 0) are unaffected.
  r.m[3][0] = x;
  r.m[3][1] = y;
  r.m[3][2] = z;
  return r;
}

Matrix matrixMultiply(const Matrix& a, const Matrix& b) {
  Matrix r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      // Row of a times column of b; the result transforms a row vector by a first, then by b.
      r.m[row][col] = a.m[row][0] * b.m[0][col] + a.m[row][1] * b.m[1][col] +
                      a.m[row][2] * b.m[2][col] + a.m[row][3] * b.m[3][col];
    }
  }
  return r;
}

Matrix matrixTranspose(const Matrix& m) {
  Matrix r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) r.m[row][col] = m.m[col][row];
  }
  return r;
}

bool matrixInverse(Matrix& out, const Matrix& m) {
  // Cofactor expansion through the 2x2 minors of the top two and bottom two rows.
  const float(&a)[4][4] = m.m;
  const float s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
  const float s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
  const float s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
  const float s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
  const float s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
  const float s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
  const float c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
  const float c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
  const float c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
  const float c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
  const float c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
  const float c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];
  // The s terms come from rows 0 and 1, the c terms from rows 2 and 3. For the identity, s0 = c5 =
  // 1 and the rest are 0, so det = 1.
  const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  // Only an exactly zero determinant is refused, and out is then left untouched. A nearly singular
  // matrix still inverts, with very large entries.
  if (det == 0.0f) return false;
  const float inv = 1.0f / det;
  Matrix r;
  r.m[0][0] = (a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3) * inv;
  r.m[0][1] = (-a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3) * inv;
  r.m[0][2] = (a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3) * inv;
  r.m[0][3] = (-a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3) * inv;
  r.m[1][0] = (-a[1][0] * c5 + a[1][2] * c2 - a[1][3] * c1) * inv;
  r.m[1][1] = (a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1) * inv;
  r.m[1][2] = (-a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1) * inv;
  r.m[1][3] = (a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1) * inv;
  r.m[2][0] = (a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0) * inv;
  r.m[2][1] = (-a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0) * inv;
  r.m[2][2] = (a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0) * inv;
  r.m[2][3] = (-a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0) * inv;
  r.m[3][0] = (-a[1][0] * c3 + a[1][1] * c1 - a[1][2] * c0) * inv;
  r.m[3][1] = (a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0) * inv;
  r.m[3][2] = (-a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0) * inv;
  r.m[3][3] = (a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0) * inv;
  // Every entry of m is read before out is assigned, so out may be the same matrix as m.
  out = r;
  return true;
}

Matrix matrixLookAtLH(const Vec3& eye, const Vec3& target, const Vec3& up) {
  // The view looks down +z toward the target. up must not be parallel to target - eye, or the
  // cross product is zero.
  const Vec3 zAxis = normalize(target - eye);
  const Vec3 xAxis = normalize(cross(up, zAxis));
  const Vec3 yAxis = cross(zAxis, xAxis);
  Matrix r;
  r.m[0][0] = xAxis.x;
  r.m[1][0] = xAxis.y;
  r.m[2][0] = xAxis.z;
  r.m[0][1] = yAxis.x;
  r.m[1][1] = yAxis.y;
  r.m[2][1] = yAxis.z;
  r.m[0][2] = zAxis.x;
  r.m[1][2] = zAxis.y;
  r.m[2][2] = zAxis.z;
  // The bottom row moves the eye to the origin: transforming eye by this matrix gives (0,0,0).
  r.m[3][0] = -dot(xAxis, eye);
  r.m[3][1] = -dot(yAxis, eye);
  r.m[3][2] = -dot(zAxis, eye);
  r.m[3][3] = 1.0f;
  return r;
}

Matrix matrixPerspectiveFovLH(float fieldOfViewY, float aspect, float nearZ, float farZ) {
  // A 90-degree field of view gives tan(45°) = 1, so yScale = 1; with aspect 16/9, xScale =
  // 0.5625.
  const float yScale = 1.0f / std::tan(fieldOfViewY / 2.0f);
  const float xScale = yScale / aspect;
  Matrix r;
  r.m[0][0] = xScale;
  r.m[1][1] = yScale;
  // After the divide by w, view depth nearZ maps to 0 and farZ maps to 1. With near 1 and far 101,
  // m22 = 1.01 and m32 = -1.01: z = 1 gives 0/1 = 0, and z = 101 gives 101/101 = 1.
  r.m[2][2] = farZ / (farZ - nearZ);
  // This entry copies view z into w for the perspective divide.
  r.m[2][3] = 1.0f;
  r.m[3][2] = -nearZ * farZ / (farZ - nearZ);
  return r;
}

Vec4 vec4Transform(const Vec4& v, const Matrix& m) {
  return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + v.w * m.m[3][0],
          v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + v.w * m.m[3][1],
          v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + v.w * m.m[3][2],
          v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + v.w * m.m[3][3]};
}

Vec4 vec3Transform(const Vec3& v, const Matrix& m) { return vec4Transform({v.x, v.y, v.z, 1.0f}, m); }

Vec3 vec3TransformCoord(const Vec3& v, const Matrix& m) {
  const Vec4 r = vec3Transform(v, m);
  // Dividing by w takes a projected point to normalised device coordinates; for affine matrices w
  // stays 1.
  return {r.x / r.w, r.y / r.w, r.z / r.w};
}

}  // namespace glowmere::math
