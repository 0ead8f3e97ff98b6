// Whole frames of small fixture scenes rendered headlessly, checked by properties of the picture
// that hold whatever the exact pixels: where shadows fall, what an inactive light adds, what the
// water reflects, where a sun flare appears and how the tone mapping answers a brighter scene.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/frame_slots.h"
#include "core/globals.h"
#include "effects/effect_set.h"
#include "effects/post_tone_effect.h"
#include "frame_test_support.h"
#include "gpu/frame_resources.h"
#include "gpu/render_target.h"
#include "platform/gfx/readback.h"
#include "world/world.h"

namespace glowmere::frametest {
namespace {

constexpr float frameDelta = 1.0f / 30.0f;

const std::string rootWithoutLights = "child scene/eye.txt\nchild scene/ground.txt\nchild scene/box.txt\n";
const std::string spotSpec = "s J 0 0.4\nw 256\nh 256\nnear 1\nfar 40\nvar color\n";
const std::string boxBesideTheLight = "SPEC NODE scene/box_spec.txt\nt J 0 2 3 0\nscale J 0 2\n";

double meanAt(ScenePlayer& scene, const Picture& picture, const math::Vec3& world) {
  const ScreenPoint point = scene.project(world);
  EXPECT_TRUE(point.inFront);
  EXPECT_GT(point.x, 4);
  EXPECT_LT(point.x, picture.width - 4.0);
  EXPECT_GT(point.y, 4);
  EXPECT_LT(point.y, picture.height - 4.0);
  return picture.meanAround(point.x, point.y, 3);
}

// The spot light hangs at (x, 12, 0) looking straight down at the box (edge 2, centre (2, 3, 0)):
// the box's shadow on the ground lies on the far side of the box from the light. Light at x = 0:
// shadow around x = 2.8, the mirror point x = -2.8 lit alike but unshadowed. Light moved to x = 4
// (a lerp over 2 s, then held, since tracks start over after their last key): the shadow moves to around x = 1.2, while the mirror point x = 6.8 is lit.
TEST(FramePicture, ShadowsFallBehindTheBoxAndMoveWithTheLight) {
  ScenePlayer scene("lit_scene", {{"scene/box.txt", boxBesideTheLight},
                                  {"scene/spot.txt", "SPEC LIGHT scene/spot_spec.txt\nt J 0 0 12 0\nt J 1 0 12 0\n"
                                                     "t I 2 4 12 0\nt J 100 4 12 0\nrx J 0 0.5\n"},
                                  {"scene/spot_spec.txt", spotSpec + "s J 0 1 1 1 1\n"}});
  ASSERT_TRUE(scene.started());
  const Picture before = scene.play(1, frameDelta);
  before.keep("shadow_before");
  const double shadowed = meanAt(scene, before, {2.8f, 0, 0});
  const double mirrored = meanAt(scene, before, {-2.8f, 0, 0});
  const double laterShadowPoint = meanAt(scene, before, {1.2f, 0, 0});
  const double laterShadowMirror = meanAt(scene, before, {-1.2f, 0, 0});
  EXPECT_LT(shadowed, 0.6 * mirrored) << "shadowed " << shadowed << ", lit " << mirrored;
  EXPECT_GT(laterShadowPoint, 0.8 * laterShadowMirror) << "x = 1.2 is lit while the light is above x = 0";

  const Picture after = scene.play(100, frameDelta);  // 3.3 s: the light is at x = 4
  after.keep("shadow_after");
  const double nowShadowed = meanAt(scene, after, {1.2f, 0, 0});
  const double nowMirrored = meanAt(scene, after, {6.8f, 0, 0});
  EXPECT_LT(nowShadowed, 0.6 * nowMirrored) << "shadowed " << nowShadowed << ", lit " << nowMirrored;
}

Picture renderOnce(const std::map<std::string, std::string>& files, int frames = 2) {
  ScenePlayer scene("lit_scene", files);
  EXPECT_TRUE(scene.started());
  return scene.play(frames, frameDelta);
}

TEST(FramePicture, AnInactiveSpotLightAddsNothing) {
  const Picture inactive = renderOnce({{"scene/spot_spec.txt", spotSpec + "s J 0 1 1 1 1\nvar isActive\ns -1 F\n"}});
  const Picture withoutLight = renderOnce({{"scene/root.txt", rootWithoutLights}});
  const Picture active = renderOnce({{"scene/spot_spec.txt", spotSpec + "s J 0 1 1 1 1\n"}});
  EXPECT_LE(largestDifference(inactive, withoutLight), 1);
  EXPECT_GT(largestDifference(active, withoutLight), 40) << "the active light must change the picture";
}

// The tone mapping divides by the scene's log-average luminance: ten times the light gives ten
// times the light target but a picture of about the same mean.
TEST(FramePicture, ToneMappingBringsATenTimesBrighterSceneToASimilarMean) {
  double pictureMeans[2];
  double lightMeans[2];
  const char* colours[2] = {"s J 0 1 1 1 1\n", "s J 0 10 10 10 1\n"};
  for (int i = 0; i < 2; ++i) {
    ScenePlayer scene("lit_scene", {{"scene/spot_spec.txt", spotSpec + colours[i]}});
    ASSERT_TRUE(scene.started());
    const Picture picture = scene.play(2, frameDelta);
    pictureMeans[i] = picture.mean();
    std::vector<uint8_t> bytes;
    ASSERT_GE(gfx::readTexture(playerRenderer().gpu.context, theWorld->mainView->lightTarget->texture, 0, 0, bytes), 0);
    std::vector<float> texels(bytes.size() / sizeof(float));
    std::memcpy(texels.data(), bytes.data(), bytes.size());
    double sum = 0.0;
    for (size_t t = 0; t < texels.size(); t += 4) sum += texels[t] + texels[t + 1] + texels[t + 2];
    lightMeans[i] = sum / (texels.size() / 4);
  }
  EXPECT_GT(lightMeans[1], 4.0 * lightMeans[0]) << "the brighter light must light the scene more";
  EXPECT_GT(pictureMeans[0], 10.0);
  EXPECT_NEAR(pictureMeans[1] / pictureMeans[0], 1.0, 0.3)
      << "picture means " << pictureMeans[0] << " and " << pictureMeans[1];
}

// A glowing box above the water at (0, 3, 6); the water's mirror plane is its surface, y = 0, so
// the reflection shows where the mirrored point (0, -3, 6) projects. Without the box
// that region changes far more than a region of water away from it.
TEST(FramePicture, TheWaterReflectsTheObjectAboveIt) {
  const std::string glowingBox = "mesh meshes/cube.obj\nvar material\ns J 0 1 1 0 1\n";
  const std::string eye = "child scene/eye.txt\nchild scene/water.txt\n";
  auto render = [&](bool withBox, const math::Vec3& reflected, const math::Vec3& elsewhere, double means[2]) {
    ScenePlayer scene("lit_scene", {{"scene/root.txt", eye + (withBox ? "child scene/box.txt\n" : "")},
                                    {"scene/box.txt", "SPEC NODE scene/box_spec.txt\nt J 0 0 3 6\n"},
                                    {"scene/box_spec.txt", glowingBox}});
    EXPECT_TRUE(scene.started());
    const Picture picture = scene.play(2, frameDelta);
    means[0] = meanAt(scene, picture, reflected);
    means[1] = meanAt(scene, picture, elsewhere);
  };
  const math::Vec3 reflected{0, -3, 6};
  const math::Vec3 elsewhere{-6, -1, 2};
  double with[2], without[2];
  render(true, reflected, elsewhere, with);
  render(false, reflected, elsewhere, without);
  const double reflectionChange = std::abs(with[0] - without[0]);
  const double elsewhereChange = std::abs(with[1] - without[1]);
  EXPECT_GT(reflectionChange, 15.0);
  EXPECT_GT(reflectionChange, 3.0 * elsewhereChange)
      << "reflection " << with[0] << " -> " << without[0] << ", elsewhere " << with[1] << " -> " << without[1];
}

// Only an eye and a point light: nothing is lit, so all that shows is the light's sun flare.
TEST(FramePicture, APointLightOnScreenFlaresAndOneBehindTheEyeDoesNot) {
  auto render = [](const std::string& position, double& nearLight, double& corner, uint8_t& brightest) {
    ScenePlayer scene("lit_scene", {{"scene/root.txt", "child scene/eye.txt\nchild scene/point.txt\n"},
                                    {"scene/point.txt", "SPEC POINTLIGHT scene/point_spec.txt\nt J 0 " + position + "\n"}});
    EXPECT_TRUE(scene.started());
    const Picture picture = scene.play(2, frameDelta);
    picture.keep("flare_" + position);
    const math::Vec3 light{0, 3, 8};
    const ScreenPoint point = scene.project(light);
    nearLight = picture.meanAround(point.x, point.y, 4);
    corner = picture.meanAround(4, 4, 4);
    brightest = picture.maxChannel();
  };
  double nearLight = 0, corner = 0;
  uint8_t brightest = 0;
  render("0 3 8", nearLight, corner, brightest);
  EXPECT_GT(nearLight, 60.0);
  EXPECT_GT(nearLight, corner + 40.0);
  // Straight behind the eye: without the w > 0 test it would project to the picture's centre.
  render("0 12 -16", nearLight, corner, brightest);
  EXPECT_LE(brightest, 2) << "a light behind the eye has no flare";
}

// Without lights the frame draws the main view's meshes (the ground plane's 6 indices and the
// box's 36) and its full-screen quads: reduce, two blurs, ambient glow and its composite, one per
// level of the luminance chain, and the tone mapping.
TEST(FramePicture, FrameIndexCountWithoutLightsIsTheMainDrawsAndThePostProcessingQuads) {
  ScenePlayer scene("lit_scene", {{"scene/root.txt", rootWithoutLights}});
  ASSERT_TRUE(scene.started());
  scene.play(2, frameDelta);
  int listed = 0;
  for (const DrawListEntry* entry = theWorld->mainView->drawList[renderSlot]; entry != nullptr; entry = entry->next) {
    ++listed;
  }
  EXPECT_EQ(listed, 2);
  const uint32_t quads = 6 + static_cast<uint32_t>(playerRenderer().effects->postTone->reduceChain.size());
  EXPECT_EQ(playerRenderer().gpu.frameIndexCount, 6u + 36u + 6u * quads);
}

}  // namespace
}  // namespace glowmere::frametest
