// The water's ripples in whole frames: their motion runs on the scene time divided by waterSpeed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "frame_test_support.h"

namespace glowmere::frametest {
namespace {

constexpr float frameDelta = 1.0f / 30.0f;

// A mirroring water surface (its plane y = 0) under the white spot light, with the box above it
// to mirror; nothing else in the scene moves.
Picture waterAt(const std::string& speed, int frames) {
  ScenePlayer scene("lit_scene",
                    {{"scene/root.txt", "child scene/eye.txt\nchild scene/water.txt\nchild scene/box.txt\nchild scene/spot.txt\n"},
                     {"scene/water_spec.txt", "w 30\nh 30\nwaterSpeed " + speed +
                                                  "\nvar material\ns J 0 0 1 7 8\nvar color\ns J 0 0.2 0.4 0.6 1\n"}});
  EXPECT_TRUE(scene.started());
  const Picture picture = scene.play(frames, frameDelta);
  picture.keep("water_" + speed + "_" + std::to_string(frames));
  return picture;
}

// The first frame is at time 0, so 31 frames of 1/30 s end at 1 s and 61 at 2 s. The ripples
// move between 1 s and 2 s at speed 10; at speed 20 the water at 2 s is the water at speed 10 at
// 1 s (the same time over speed); at speed 0 it holds still.
TEST(FrameWater, RipplesRunOnTheSceneTimeOverWaterSpeed) {
  const Picture oneSecond = waterAt("10", 31);
  const Picture twoSeconds = waterAt("10", 61);
  const Picture twiceAsSlowAtTwoSeconds = waterAt("20", 61);
  const Picture stillAtOneSecond = waterAt("0", 31);
  const Picture stillAtTwoSeconds = waterAt("0", 61);
  EXPECT_GT(largestDifference(oneSecond, twoSeconds), 20) << "the ripples did not move";
  EXPECT_LE(largestDifference(oneSecond, twiceAsSlowAtTwoSeconds), 2) << "the ripples do not follow waterSpeed";
  EXPECT_LE(largestDifference(stillAtOneSecond, stillAtTwoSeconds), 1) << "waterSpeed 0 does not hold the water still";
}

}  // namespace
}  // namespace glowmere::frametest
