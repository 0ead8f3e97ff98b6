// What the lines of a scene file do to whole frames: lines that must not change the picture or
// the work of a frame leave both exactly as they were.
#include <gtest/gtest.h>

#include "frame_test_support.h"
#include "world/world.h"

namespace glowmere::frametest {
namespace {

struct FrameOutcome {
  Picture picture;
  int32_t viewCount = 0;
};

FrameOutcome playPointLightScene(const std::string& pointFile) {
  ScenePlayer scene("lit_scene", {{"scene/root.txt",
                                   "child scene/eye.txt\nchild scene/ground.txt\nchild scene/box.txt\nchild scene/point.txt\n"},
                                  {"scene/point.txt", pointFile}});
  EXPECT_TRUE(scene.started());
  FrameOutcome outcome;
  outcome.picture = scene.play(3, 1.0f / 30.0f);
  outcome.viewCount = theWorld->nextViewId;
  return outcome;
}

// A node takes the kind of its first usable SPEC line; the lines after it are not read, so they
// register no view that would be rendered (and flare) in every frame.
TEST(FrameScene, SpecLinesAfterTheFirstChangeNothing) {
  const std::string pointLight = "SPEC POINTLIGHT scene/point_spec.txt\nt J 0 0 6 8\n";
  const FrameOutcome alone = playPointLightScene(pointLight);
  alone.picture.keep("spec_alone");
  for (const char* extra : {"SPEC POINTLIGHT scene/point_spec.txt\n", "SPEC LIGHT scene/spot_spec.txt\n",
                            "SPEC NODE scene/box_spec.txt\n", "SPEC WATER scene/water_spec.txt\n"}) {
    SCOPED_TRACE(extra);
    const FrameOutcome withExtra = playPointLightScene(pointLight + extra);
    EXPECT_EQ(withExtra.viewCount, alone.viewCount);
    EXPECT_TRUE(withExtra.picture.rgba == alone.picture.rgba) << "the picture changed";
  }
}

}  // namespace
}  // namespace glowmere::frametest
