// The demo's camera flight, played with the demo's own eye files: the horizon stays level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "core/frame_slots.h"
#include "frame_test_support.h"
#include "world/world.h"

namespace glowmere::frametest {
namespace {

constexpr double degreesPerRadian = 57.29577951308232;

std::string demoFile(const std::string& path) {
  std::ifstream file(sourcePath("demo/" + path));
  EXPECT_TRUE(file) << path;
  std::stringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

// The camera's right axis in the world is the first column of its view matrix; its height is the
// sine of the camera's roll. The demo flies without rolling, so it stays level from start to end.
TEST(DemoEye, TheCameraKeepsTheHorizonLevelThroughTheWholeFlight) {
  ScenePlayer scene("lit_scene", {{"scene/root.txt", "child scene/eye.txt\n"},
                                  {"scene/eye.txt", demoFile("scene/eye.txt")},
                                  {"scene/eye_spec.txt", demoFile("scene/eye_spec.txt")}});
  ASSERT_TRUE(scene.started());
  constexpr int framesPerSecond = 10;
  double largestRoll = 0.0;
  int largestRollAt = 0;
  for (int second = 1; second <= 96; ++second) {
    scene.play(framesPerSecond, 1.0f / framesPerSecond);
    const math::Matrix& view = theWorld->mainView->camera->view[renderSlot];
    const double roll = std::abs(std::asin(std::clamp(static_cast<double>(view.m[1][0]), -1.0, 1.0))) * degreesPerRadian;
    if (roll > largestRoll) {
      largestRoll = roll;
      largestRollAt = second;
    }
  }
  EXPECT_LT(largestRoll, 0.5) << "the camera rolls by " << largestRoll << " degrees at " << largestRollAt << " s";
}

}  // namespace
}  // namespace glowmere::frametest
