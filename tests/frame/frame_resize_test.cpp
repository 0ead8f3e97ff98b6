// Resizing the renderer of a running scene: every size-dependent target, viewport and constant
// follows the new client size, and the next frame is drawn at it.
#include <gtest/gtest.h>

#include "core/frame_slots.h"
#include "effects/effect_set.h"
#include "effects/post_tone_effect.h"
#include "effects/sprite_effect.h"
#include "frame_test_support.h"
#include "gpu/frame_resources.h"
#include "gpu/render_target.h"
#include "platform/gfx/device.h"
#include "render/renderer_setup.h"
#include "world/world.h"

namespace glowmere::frametest {
namespace {

// Pixel width and height; the defaulted == lets EXPECT_EQ compare a target's size with an expected
// one.
struct Size {
  uint32_t width, height;
  bool operator==(const Size&) const = default;
};

// Reads the size from the description of the target's texture, taken as a gfx::Texture2D, so the
// size checked is the one the texture was created with.
Size sizeOf(const RenderTarget* target) {
  const auto* texture = static_cast<const gfx::Texture2D*>(target->texture);
  return {texture->desc().width, texture->desc().height};
}

// Lets gtest print sizes in failed EXPECT_EQ checks and in the `<< empty` messages below.
std::ostream& operator<<(std::ostream& out, const Size& size) { return out << size.width << " x " << size.height; }

// The water child gives the world a water view, which expectRenderedAt requires to be exactly one.
const std::map<std::string, std::string> sceneWithWater = {
    {"scene/root.txt", "child scene/eye.txt\nchild scene/ground.txt\nchild scene/water.txt\n"}};

// Checks every size-dependent piece against one client size: the glow, scratch, reduce and
// ambient-glow targets at half size, the flare target at full size, both viewports, the main
// view's targets, the water view's scene target, the sprite constant and the post-tone reduce
// chain. For full 1025 x 769 and half 513 x 385, the first reduce level must be 342 x 257.
void expectRenderedAt(const Size& full, const Size& half) {
  EXPECT_EQ(playerRenderer().halfWidth, half.width);
  EXPECT_EQ(playerRenderer().halfHeight, half.height);
  for (const RenderTarget* target : {playerRenderer().frame.glowTarget, playerRenderer().frame.glowScratchTarget,
                                     playerRenderer().frame.reduceTarget1, playerRenderer().frame.reduceTarget2,
                                     playerRenderer().frame.ambientGlowTarget}) {
    EXPECT_EQ(sizeOf(target), half);
  }
  EXPECT_EQ(sizeOf(playerRenderer().frame.flareTarget), full);
  EXPECT_FLOAT_EQ(playerRenderer().frame.halfViewport->width, static_cast<float>(half.width));
  EXPECT_FLOAT_EQ(playerRenderer().frame.halfViewport->height, static_cast<float>(half.height));
  EXPECT_FLOAT_EQ(playerRenderer().frame.fullViewport->width, static_cast<float>(full.width));
  EXPECT_FLOAT_EQ(playerRenderer().gpu.screenViewport.height, static_cast<float>(full.height));
  EXPECT_EQ(sizeOf(theWorld->mainView->sceneTargets[0]), full);
  EXPECT_EQ(sizeOf(theWorld->mainView->lightTarget), full);
  ASSERT_EQ(theWorld->waterViews.size(), 1u);
  // The water's reflection is drawn at half the client size, not full.
  EXPECT_EQ(sizeOf(theWorld->waterViews[0]->sceneTargets[0]), half);
  // The sprite constant is compared with a fresh screenShapeOf of the full size, so it must have
  // been recomputed by the resize.
  const ScreenShape shape = screenShapeOf(full.width, full.height);
  EXPECT_FLOAT_EQ(playerRenderer().effects->sprite->screenBuffer.mirror.screenShape.x, shape.sx);
  EXPECT_FLOAT_EQ(playerRenderer().effects->sprite->screenBuffer.mirror.screenShape.y, shape.sy);
  ASSERT_FALSE(playerRenderer().effects->postTone->reduceChain.empty());
  const Size firstLevel = sizeOf(playerRenderer().effects->postTone->reduceChain.front().target);
  // (n + 2) / 3 rounds up so a partial block still gets a texel: 1025 gives 342, since 341 whole
  // blocks cover only 1023 columns.
  EXPECT_EQ(firstLevel, (Size{(full.width + 2) / 3, (full.height + 2) / 3})) << "each level averages 3 x 3 texels";
  // However large the picture, the chain must end in one texel.
  EXPECT_EQ(sizeOf(playerRenderer().effects->postTone->reduceChain.back().target), (Size{1, 1}));
}

// Half of an odd size rounds up: (1025 + 1) / 2 = 513 and (769 + 1) / 2 = 385.
TEST(FrameResize, AnOddClientSizeRoundsTheHalfSizeUpAndTheNextFrameHasTheNewSize) {
  ScenePlayer scene("lit_scene", sceneWithWater);
  ASSERT_TRUE(scene.started());
  // One frame first, so the targets have been made and drawn into at the old size before they are
  // replaced.
  scene.play(1, 1.0f / 30.0f);
  ASSERT_GE(resizeRenderer(playerRenderer(), 1025, 769), 0);
  expectRenderedAt({1025, 769}, {513, 385});
  const Picture picture = scene.play(1, 1.0f / 30.0f);
  EXPECT_EQ((Size{picture.width, picture.height}), (Size{1025, 769}));
  EXPECT_GT(picture.mean(), 5.0) << "the frame at the new size is drawn";
}

// A window without a client area (minimised to nothing) leaves the renderer as it was rather than
// failing to make empty targets, which would end the program.
TEST(FrameResize, AnEmptyClientAreaKeepsTheTargets) {
  ScenePlayer scene("lit_scene", sceneWithWater, 320, 240);
  ASSERT_TRUE(scene.started());
  scene.play(1, 1.0f / 30.0f);
  // Each size with a zero edge must report success and leave all sizes at 320 x 240 and 160 x 120.
  for (const Size& empty : {Size{0, 0}, Size{0, 240}, Size{320, 0}}) {
    EXPECT_GE(resizeRenderer(playerRenderer(), empty.width, empty.height), 0) << empty;
    expectRenderedAt({320, 240}, {160, 120});
  }
  const Picture picture = scene.play(1, 1.0f / 30.0f);
  EXPECT_EQ((Size{picture.width, picture.height}), (Size{320, 240}));
}

// Without an eye node nothing rewrites the main camera's projection each frame, so the resize
// must give both slots the new aspect ratio, or frames alternate between the two.
TEST(FrameResize, WithoutAnEyeBothSlotsTakeTheNewProjection) {
  // The root has no eye node, only ground and a box.
  ScenePlayer scene("lit_scene", {{"scene/root.txt", "child scene/ground.txt\nchild scene/box.txt\n"}}, 320, 240);
  ASSERT_TRUE(scene.started());
  scene.play(2, 1.0f / 30.0f);
  ASSERT_GE(resizeRenderer(playerRenderer(), 480, 120), 0);
  const ViewCamera& camera = *theWorld->mainView->camera;
  for (const int slot : {0, 1}) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    // For a perspective projection m[1][1] / m[0][0] is the aspect ratio: 480 / 120 = 4.
    EXPECT_FLOAT_EQ(camera.projection[slot].m[1][1] / camera.projection[slot].m[0][0], 4.0f) << "480 x 120";
  }
  // Consecutive frames draw from different slots, so identical bytes show both slots took the same
  // projection.
  const Picture first = scene.play(1, 1.0f / 30.0f);
  const Picture second = scene.play(1, 1.0f / 30.0f);
  EXPECT_EQ(first.rgba, second.rgba) << "a still scene gives the same picture in both slots";
}

// False when any object the view draws with is null, including the target view of any of its scene
// targets.
bool viewIsWhole(const RenderView& view) {
  if (view.viewport == nullptr || view.depthTarget == nullptr || view.lightTarget == nullptr) return false;
  for (const RenderTarget* target : view.sceneTargets) {
    if (target == nullptr || target->targetView == nullptr) return false;
  }
  return view.solidRasterizer != nullptr && view.depthReadState != nullptr && view.depthWriteState != nullptr;
}

// The device refuses every creation after the first n, for n = 0, 1, 2, ...: each resize either
// fails, saying what could not be made, or leaves every view whole. A failed resize is followed by
// one that can make everything, which must bring the renderer back.
TEST(FrameResize, AResizeThatCannotMakeEverythingFailsAndSaysWhat) {
  ScenePlayer scene("lit_scene", sceneWithWater, 320, 240);
  ASSERT_TRUE(scene.started());
  scene.play(1, 1.0f / 30.0f);
  int failures = 0;
  bool succeeded = false;
  // The allowance climbs from 0 until the first resize that succeeds; 1000 only bounds the search.
  for (int32_t allowed = 0; allowed < 1000 && !succeeded; ++allowed) {
    SCOPED_TRACE("creations allowed: " + std::to_string(allowed));
    // The limit is lifted straight after the resize, so the recovering resize below may create
    // everything.
    playerRenderer().gpu.device->limitCreations(allowed);
    // The failure message goes to stderr, so it is captured to be searched.
    testing::internal::CaptureStderr();
    const int32_t result = resizeRenderer(playerRenderer(), 400, 300);
    const std::string said = testing::internal::GetCapturedStderr();
    playerRenderer().gpu.device->limitCreations(-1);
    if (result >= 0) {
      succeeded = true;
      EXPECT_TRUE(viewIsWhole(*theWorld->mainView)) << "a resize that reports success left the main view half built";
      EXPECT_TRUE(viewIsWhole(*theWorld->waterViews[0])) << "a resize that reports success left the water view half built";
      break;
    }
    ++failures;
    // The message must name the size asked for.
    EXPECT_NE(said.find("cannot be resized to 400 x 300"), std::string::npos) << said;
    // Each attempt starts from a renderer brought back whole at 320 x 240, not from the previous
    // attempt's half-made state.
    ASSERT_GE(resizeRenderer(playerRenderer(), 320, 240), 0) << "a full resize after a failed one";
    EXPECT_TRUE(viewIsWhole(*theWorld->mainView));
  }
  EXPECT_TRUE(succeeded);
  // Every allowance below the first success fails, so more than 40 failures means success needed
  // more than 40 creations.
  EXPECT_GT(failures, 40) << "the back buffer, the frame's targets, the main view and the water view each failed";
  // After the loop the renderer stays at the successful 400 x 300, with half size 200 x 150.
  expectRenderedAt({400, 300}, {200, 150});
  const Picture picture = scene.play(1, 1.0f / 30.0f);
  EXPECT_EQ((Size{picture.width, picture.height}), (Size{400, 300}));
}

}  // namespace
}  // namespace glowmere::frametest
