/*
 * Provides gtest helpers that compare vectors, matrices and planes one component at a time within
 * a tolerance, 1e-5 by default. Each component that differs is reported as its own non-fatal
 * failure.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/math/matrix.h"
#include "platform/math/plane.h"

namespace glowmere::math {

inline void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void expectNear(const Matrix& actual, const Matrix& expected, float tolerance = 1e-5f) {
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      // The row and column are added to the message, so a failure shows which of the 16 entries
      // differs.
      EXPECT_NEAR(actual.m[row][col], expected.m[row][col], tolerance) << "at [" << row << "][" << col << "]";
    }
  }
}

inline void expectNear(const Plane& actual, const Plane& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.a, expected.a, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
  EXPECT_NEAR(actual.c, expected.c, tolerance);
  EXPECT_NEAR(actual.d, expected.d, tolerance);
}

}  // namespace glowmere::math
