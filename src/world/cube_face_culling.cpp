#include "world/cube_face_culling.h"

#include <cmath>

namespace glowmere {

namespace {

using math::Matrix;
using math::Vec4;

// Column c of m: what a row vector's dot product with it gives the c-th clip coordinate.
Vec4 column(const Matrix& m, int c) { return {m.m[0][c], m.m[1][c], m.m[2][c], m.m[3][c]}; }

Vec4 plus(const Vec4& a, const Vec4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
Vec4 minus(const Vec4& a, const Vec4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }

// Inside: -w <= x <= w, -w <= y <= w, 0 <= z <= w.
void clipPlanes(const Matrix& viewProjection, Vec4 (&planes)[CubeFaceFrusta::planeCount]) {
  const Vec4 x = column(viewProjection, 0);
  const Vec4 y = column(viewProjection, 1);
  const Vec4 z = column(viewProjection, 2);
  const Vec4 w = column(viewProjection, 3);
  planes[0] = plus(w, x);
  planes[1] = minus(w, x);
  planes[2] = plus(w, y);
  planes[3] = minus(w, y);
  planes[4] = z;
  planes[5] = minus(w, z);
}

// Clearly outside: below zero by more than the rounding the shaders' own transform of the same
// point may differ by, so that a corner on the plane never takes a face away.
bool clearlyOutside(const Vec4& p, const Vec4& plane) {
  const float terms[4] = {p.x * plane.x, p.y * plane.y, p.z * plane.z, p.w * plane.w};
  const float value = terms[0] + terms[1] + terms[2] + terms[3];
  const float size = std::fabs(terms[0]) + std::fabs(terms[1]) + std::fabs(terms[2]) + std::fabs(terms[3]);
  return value < -1e-4f * size;
}

}  // namespace

CubeFaceFrusta cubeFaceFrusta(const Matrix (&faceView)[cubeFaceCount], const Matrix& projection) {
  CubeFaceFrusta frusta;
  for (int face = 0; face < cubeFaceCount; ++face) {
    clipPlanes(math::matrixMultiply(faceView[face], projection), frusta.planes[face]);
  }
  return frusta;
}

uint8_t cubeFacesReached(const BoundingVolume& localBounds, const Matrix& world, const CubeFaceFrusta& frusta) {
  Vec4 corners[8];
  for (int i = 0; i < 8; ++i) corners[i] = math::vec4Transform(localBounds.corners[i], world);
  uint8_t faces = 0;
  for (int face = 0; face < cubeFaceCount; ++face) {
    bool seen = true;
    for (const Vec4& plane : frusta.planes[face]) {
      bool allOutside = true;
      for (const Vec4& corner : corners) allOutside = allOutside && clearlyOutside(corner, plane);
      if (allOutside) {
        seen = false;
        break;
      }
    }
    if (seen) faces = static_cast<uint8_t>(faces | (1u << face));
  }
  return faces;
}

}  // namespace glowmere
