#include <gtest/gtest.h>

#include <limits>

#include "platform/math/matrix.h"
#include "render/sun_flare_passes.h"

namespace glowmere {
namespace {

using namespace math;

// With an identity view and a projection whose w is the view-space z, a light at (x, y, z)
// projects to (x / z, y / z): the bounds of ±1.3 are strict and only lights in front of the eye
// flare (behind it, x and y would come out mirrored and z / w positive).
TEST(FlarePosition, FlaresOnlyStrictlyInsideTheBoundsAndInFront) {
  Matrix projection = matrixIdentity();
  projection.m[2][3] = 1.0f;  // w = z
  projection.m[3][3] = 0.0f;
  struct Case {
    Vec3 light;
    bool visible;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {{0.0f, 0.0f, 2.0f}, true},     {{1.29f, 0.0f, 1.0f}, true},  {{1.3f, 0.0f, 1.0f}, false},
      {{-1.3f, 0.0f, 1.0f}, false},   {{0.0f, 1.3f, 1.0f}, false},  {{0.0f, -1.29f, 1.0f}, true},
      {{0.0f, 0.0f, -2.0f}, false},   {{0.0f, 0.0f, 0.0f}, false},  {{nan, 0.0f, 1.0f}, false},
  };
  for (const Case& c : cases) {
    const FlarePosition flare = projectFlare(c.light, matrixIdentity(), projection);
    EXPECT_EQ(flare.visible, c.visible) << c.light.x << ", " << c.light.y << ", " << c.light.z;
  }
  // A real perspective projection: a light between the eye and the near plane has z <= 0 after
  // the divide, one behind the eye a positive z but a negative w.
  const Matrix perspective = matrixPerspectiveFovLH(0.785398f, 1.0f, 1.0f, 100.0f);
  EXPECT_FALSE(projectFlare({0.0f, 0.0f, 0.5f}, matrixIdentity(), perspective).visible);
  EXPECT_FALSE(projectFlare({0.1f, 0.0f, -3.0f}, matrixIdentity(), perspective).visible);
  EXPECT_TRUE(projectFlare({0.1f, 0.0f, 3.0f}, matrixIdentity(), perspective).visible);

  const FlarePosition centre = projectFlare({0.5f, -0.25f, 2.0f}, matrixIdentity(), projection);
  EXPECT_FLOAT_EQ(centre.position.x, 0.25f);
  EXPECT_FLOAT_EQ(centre.position.y, -0.125f);
  EXPECT_FLOAT_EQ(centre.position.w, 1.0f);
}

}  // namespace
}  // namespace glowmere
