/*
 * Pins down the conventions of the math library's matrices. Points are row vectors multiplied on
 * the left, so matrixMultiply(a, b) applies a first and translation sits in the bottom row.
 * Rotations and look-at are left-handed, and the perspective matrix maps view depth from near to
 * far onto 0 to 1 while copying view z into w. Each test checks a helper against points whose
 * results can be worked out by hand.
 */
#include <cmath>
#include <numbers>

#include "../support/math_test_support.h"

namespace glowmere::math {
namespace {

constexpr float halfPi = std::numbers::pi_v<float> / 2.0f;

TEST(MatrixTransforms, RotationsAreLeftHandedRowVector) {
  struct Case {
    const char* name;
    Matrix matrix;
    Vec3 point;
    Vec3 expected;
  };
  // Both y cases are given so that a wrong sign on either sine term fails one of them.
  const Case cases[] = {
      {"x turns +y to +z", matrixRotationX(halfPi), {0, 1, 0}, {0, 0, 1}},
      {"y turns +x to -z", matrixRotationY(halfPi), {1, 0, 0}, {0, 0, -1}},
      {"y turns +z to +x", matrixRotationY(halfPi), {0, 0, 1}, {1, 0, 0}},
      {"z turns +x to +y", matrixRotationZ(halfPi), {1, 0, 0}, {0, 1, 0}},
      {"scaling", matrixScaling(2, 3, 4), {1, 1, 1}, {2, 3, 4}},
      {"translation", matrixTranslation(1, 2, 3), {1, 1, 1}, {2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectNear(vec3TransformCoord(c.point, c.matrix), c.expected);
  }
}

TEST(MatrixTransforms, MultiplyAppliesLeftOperandFirst) {
  const Matrix scale = matrixScaling(2, 2, 2);
  const Matrix move = matrixTranslation(1, 0, 0);
  // Scale first: x = 1 becomes 2, then moves to 3. Move first: 1 becomes 2, then scales to 4.
  expectNear(vec3TransformCoord({1, 0, 0}, matrixMultiply(scale, move)), {3, 0, 0});
  expectNear(vec3TransformCoord({1, 0, 0}, matrixMultiply(move, scale)), {4, 0, 0});
}

TEST(MatrixTransforms, TransposeSwapsRowsAndColumns) {
  Matrix m;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) m.m[row][col] = static_cast<float>(row * 4 + col);
  const Matrix t = matrixTranspose(m);
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) EXPECT_EQ(t.m[row][col], m.m[col][row]);
}

TEST(MatrixInverse, KnownInverses) {
  Matrix inverse;
  ASSERT_TRUE(matrixInverse(inverse, matrixTranslation(1, 2, 3)));
  expectNear(inverse, matrixTranslation(-1, -2, -3));
  ASSERT_TRUE(matrixInverse(inverse, matrixScaling(2, 4, 8)));
  expectNear(inverse, matrixScaling(0.5f, 0.25f, 0.125f));
  ASSERT_TRUE(matrixInverse(inverse, matrixRotationZ(0.3f)));
  expectNear(inverse, matrixRotationZ(-0.3f));
}

TEST(MatrixInverse, CompositeTimesInverseIsIdentity) {
  // A node's world matrix: scale, rotate about all three axes, translate.
  Matrix world = matrixScaling(2.0f, 0.5f, 3.0f);
  world = matrixMultiply(world, matrixRotationX(0.4f));
  world = matrixMultiply(world, matrixRotationY(-1.1f));
  world = matrixMultiply(world, matrixRotationZ(2.5f));
  world = matrixMultiply(world, matrixTranslation(4.0f, -7.0f, 0.25f));
  Matrix inverse;
  ASSERT_TRUE(matrixInverse(inverse, world));
  expectNear(matrixMultiply(world, inverse), matrixIdentity());
  expectNear(matrixMultiply(inverse, world), matrixIdentity());
  const Vec3 point{1.5f, -2.0f, 9.0f};
  expectNear(vec3TransformCoord(vec3TransformCoord(point, world), inverse), point, 1e-4f);
}

TEST(MatrixInverse, SingularMatrixLeavesOutputUntouched) {
  Matrix out = matrixTranslation(5, 6, 7);
  // A zero y scale makes the matrix singular; out is pre-filled so that any write to it would
  // show.
  EXPECT_FALSE(matrixInverse(out, matrixScaling(1, 0, 1)));
  expectNear(out, matrixTranslation(5, 6, 7));
}

TEST(MatrixLookAt, CameraOnNegativeZLooksDownPositiveZ) {
  const Matrix view = matrixLookAtLH({0, 0, -5}, {0, 0, 0}, {0, 1, 0});
  // The origin lies 5 units ahead of the eye and the axes are aligned, so only z changes.
  expectNear(vec3TransformCoord({0, 0, 0}, view), {0, 0, 5});
  expectNear(vec3TransformCoord({1, 2, 0}, view), {1, 2, 5});
  expectNear(vec3TransformCoord({0, 0, -5}, view), {0, 0, 0});
}

TEST(MatrixLookAt, CameraOnPositiveXKeepsLeftHandedAxes) {
  // Looking from +x towards the origin: the view's x axis is world +z, its y axis world +y.
  const Matrix view = matrixLookAtLH({3, 0, 0}, {0, 0, 0}, {0, 1, 0});
  expectNear(vec3TransformCoord({0, 0, 1}, view), {1, 0, 3});
  expectNear(vec3TransformCoord({0, 1, 0}, view), {0, 1, 3});
  expectNear(vec3TransformCoord({3, 0, 0}, view), {0, 0, 0});
}

TEST(MatrixPerspective, DepthRunsFromZeroAtNearToOneAtFar) {
  // With a field of view of π/2, aspect 2, near 1 and far 11: y scale is 1 / tan(π/4) = 1, x scale
  // is 1 / 2 = 0.5, m[2][2] is 11 / 10 = 1.1 and m[3][2] is -1 · 11 / 10 = -1.1.
  const Matrix projection = matrixPerspectiveFovLH(halfPi, 2.0f, 1.0f, 11.0f);
  EXPECT_NEAR(projection.m[0][0], 0.5f, 1e-6f);
  EXPECT_NEAR(projection.m[1][1], 1.0f, 1e-6f);
  EXPECT_NEAR(projection.m[2][2], 1.1f, 1e-6f);
  EXPECT_EQ(projection.m[2][3], 1.0f);
  EXPECT_NEAR(projection.m[3][2], -1.1f, 1e-6f);
  EXPECT_EQ(projection.m[3][3], 0.0f);
  // Depth at z = 1 is (1.1 - 1.1) / 1 = 0, and at z = 11 it is (12.1 - 1.1) / 11 = 1.
  EXPECT_NEAR(vec3TransformCoord({0, 0, 1}, projection).z, 0.0f, 1e-6f);
  EXPECT_NEAR(vec3TransformCoord({0, 0, 11}, projection).z, 1.0f, 1e-6f);
  // The corner of the view volume at the near plane lands on the corner of clip space.
  expectNear(vec3TransformCoord({2, 1, 1}, projection), {1, 1, 0});
  // vec3Transform skips the divide, so w keeps the view depth 11 through m[2][3] = 1.
  const Vec4 clip = vec3Transform({2, 1, 11}, projection);
  EXPECT_NEAR(clip.w, 11.0f, 1e-5f);
}

TEST(MatrixPerspective, ViewProjectionPutsLookedAtPointInScreenCentre) {
  const Matrix view = matrixLookAtLH({4, 3, -2}, {1, 1, 5}, {0, 1, 0});
  const Matrix projection = matrixPerspectiveFovLH(0.785398f, 4.0f / 3.0f, 0.1f, 100.0f);
  // The target lies on the view axis, so it projects to the centre; it is about 7.9 units from the
  // eye, inside the 0.1 to 100 range.
  const Vec3 ndc = vec3TransformCoord({1, 1, 5}, matrixMultiply(view, projection));
  EXPECT_NEAR(ndc.x, 0.0f, 1e-5f);
  EXPECT_NEAR(ndc.y, 0.0f, 1e-5f);
  EXPECT_GT(ndc.z, 0.0f);
  EXPECT_LT(ndc.z, 1.0f);
}

TEST(VectorTransforms, Vec4UsesItsOwnW) {
  const Matrix move = matrixTranslation(1, 2, 3);
  const Vec4 direction = vec4Transform({1, 0, 0, 0}, move);
  EXPECT_EQ(direction.x, 1.0f);
  EXPECT_EQ(direction.y, 0.0f);
  EXPECT_EQ(direction.w, 0.0f);
  // vec3Transform takes w as 1, so the translation applies: x becomes 1 + 1 = 2 and z becomes 0 +
  // 3 = 3.
  const Vec4 point = vec3Transform({1, 0, 0}, move);
  EXPECT_EQ(point.x, 2.0f);
  EXPECT_EQ(point.z, 3.0f);
  EXPECT_EQ(point.w, 1.0f);
}

}  // namespace
}  // namespace glowmere::math
