/*
 * Checks the plane helpers, where a plane (a, b, c, d) holds the points with ax + by + cz + d = 0:
 * building one from three points, normalising, moving it with a transform, and reflecting about
 * it.
 */
#include "../support/math_test_support.h"

namespace glowmere::math {
namespace {

TEST(PlaneFromPoints, NormalFollowsWinding) {
  // Reversing the winding flips the normal and d alike, so both planes are still y = 2.
  expectNear(planeFromPoints({0, 2, 0}, {0, 2, 1}, {1, 2, 0}), {0, 1, 0, -2});
  expectNear(planeFromPoints({0, 2, 0}, {1, 2, 0}, {0, 2, 1}), {0, -1, 0, 2});
  // The normal is unit length whatever the spacing of the points.
  expectNear(planeFromPoints({0, 0, 3}, {10, 0, 3}, {0, 10, 3}), {0, 0, 1, -3});
}

TEST(PlaneNormalize, ScalesAllFourComponents) {
  // The normal (0, 3, 4) has length 5, so d is divided by 5 as well and goes from 10 to 2.
  expectNear(planeNormalize({0, 3, 4, 10}), {0, 0.6f, 0.8f, 2});
  expectNear(planeNormalize({0, 0, 0, 5}), {0, 0, 0, 0});
}

TEST(PlaneTransform, InverseTransposeMovesThePlaneWithTheTransform) {
  const Plane floor{0, 1, 0, -1};  // y = 1
  const Matrix move = matrixMultiply(matrixRotationZ(0.5f), matrixTranslation(0, 5, 0));
  Matrix inverse;
  ASSERT_TRUE(matrixInverse(inverse, move));
  // Points move by the matrix itself, while planes move by the transpose of its inverse.
  const Plane moved = planeTransform(floor, matrixTranspose(inverse));
  // Points of the original plane, moved by the transform, lie on the moved plane.
  for (const Vec3& p : {Vec3{0, 1, 0}, Vec3{3, 1, -2}, Vec3{-4, 1, 7}}) {
    EXPECT_NEAR(planeDotCoord(moved, vec3TransformCoord(p, move)), 0.0f, 1e-5f);
  }
  EXPECT_GT(planeDotCoord(moved, vec3TransformCoord({0, 2, 0}, move)), 0.0f);
}

TEST(MatrixReflect, MirrorsPointsAboutThePlane) {
  struct Case {
    const char* name;
    Plane plane;
    Vec3 point;
    Vec3 expected;
  };
  const Case cases[] = {
      {"y = 0", {0, 1, 0, 0}, {1, 2, 3}, {1, -2, 3}},
      {"y = 1", {0, 1, 0, -1}, {0, 3, 0}, {0, -1, 0}},
      {"y = 1, not normalized", {0, 2, 0, -2}, {0, 3, 0}, {0, -1, 0}},
      {"x = 2", {1, 0, 0, -2}, {5, 1, 1}, {-1, 1, 1}},
      {"diagonal", {0.70710678f, 0.70710678f, 0, 0}, {1, 0, 0}, {0, -1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Matrix mirror = matrixReflect(c.plane);
    expectNear(vec3TransformCoord(c.point, mirror), c.expected);
    // Reflecting twice gives the point back.
    expectNear(vec3TransformCoord(c.expected, mirror), c.point);
  }
}

}  // namespace
}  // namespace glowmere::math
