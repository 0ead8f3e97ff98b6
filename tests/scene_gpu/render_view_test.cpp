/*
 * Checks render views made on the shared headless device: the targets, states and camera links
 * that createRenderView and createCubeRenderView set up, plus refusal of large ids, resizing and
 * one scene pass. Each view is held by an OwnedView, so it is destroyed even when an assertion
 * returns early. The last test sets the frame slots and puts them back at update 0 and render 1.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../support/math_test_support.h"
#include "core/frame_slots.h"
#include "gpu/render_target.h"
#include "headless_device.h"
#include "world/render_view.h"

namespace glowmere {
namespace {

// Registered during static initialisation, so gtest sets the device up before any test and
// releases it after all of them. The pointer itself is not read.
const ::testing::Environment* const device = ::testing::AddGlobalTestEnvironment(new HeadlessDevice);

// The target's texture is taken as a 2D texture to read its description.
const gfx::Texture2DDesc& descOf(const RenderTarget* target) {
  return static_cast<const gfx::Texture2D*>(target->texture)->desc();
}

// One overload per view type, so OwnedView calls the matching destroy function.
struct ViewDeleter {
  void operator()(RenderView* view) const { destroyRenderView(view); }
  void operator()(CubeRenderView* view) const { destroyCubeRenderView(view); }
};
template <typename View>
using OwnedView = std::unique_ptr<View, ViewDeleter>;

TEST(RenderViews, PlainViewHasItsTargetsAndStates) {
  int32_t result = -1;
  // The two flags after the size are the shadow and mirror options, both off here.
  OwnedView<RenderView> view(createRenderView(testDevice(), 3, 64, 32, false, false, &result));
  ASSERT_GE(result, 0);
  EXPECT_EQ(view->viewId, 3);
  for (int i = 0; i < sceneTargetCount; ++i) {
    SCOPED_TRACE(i);
    const gfx::Texture2DDesc& desc = descOf(view->sceneTargets[i]);
    EXPECT_EQ(desc.width, 64u);
    EXPECT_EQ(desc.height, 32u);
    EXPECT_EQ(desc.format, gfx::Format::R32G32B32A32_FLOAT);
    EXPECT_EQ(view->sceneTargetViews[i], view->sceneTargets[i]->targetView);
    // The camera's targetRefs hold each scene target at its own index; index 4 holds the depth
    // target and index 5 the light target.
    EXPECT_EQ(view->camera->targetRefs[i], view->sceneTargets[i]);
  }
  EXPECT_EQ(descOf(view->depthTarget).format, gfx::Format::R32_TYPELESS);
  EXPECT_NE(view->depthTarget->depthView, nullptr);
  EXPECT_EQ(view->camera->targetRefs[4], view->depthTarget);
  EXPECT_EQ(view->camera->targetRefs[5], view->lightTarget);
  EXPECT_EQ(view->blurTargets[0], nullptr);
  EXPECT_FALSE(view->hasBlurTargets);
  EXPECT_EQ(view->viewport->width, 64.0f);
  EXPECT_EQ(view->solidRasterizer->desc().cullMode, gfx::CullMode::Back);
  EXPECT_EQ(view->solidRasterizer->desc().depthBias, 0);
  const gfx::BlendDesc& blend = view->blendState->desc();
  // Blending is set per target: target 0 blends by alpha, while target 3 keeps none of the
  // destination.
  EXPECT_TRUE(blend.independentBlendEnable);
  EXPECT_EQ(blend.renderTarget[0].srcBlend, gfx::Blend::SrcAlpha);
  EXPECT_EQ(blend.renderTarget[0].destBlend, gfx::Blend::InvSrcAlpha);
  EXPECT_EQ(blend.renderTarget[3].destBlend, gfx::Blend::Zero);
  EXPECT_EQ(view->depthWriteState->desc().depthWriteMask, gfx::DepthWriteMask::All);
  EXPECT_EQ(view->depthReadState->desc().depthWriteMask, gfx::DepthWriteMask::Zero);
  EXPECT_EQ(view->depthReadState->desc().stencilWriteMask, 0);
  // Without blur targets, both bind calls fail with a negative result.
  EXPECT_LT(bindBlurTarget0(*headlessGpu().context, *view), 0);
  EXPECT_LT(bindBlurTarget1(*headlessGpu().context, *view), 0);
}

TEST(RenderViews, ShadowAndMirrorOptions) {
  int32_t result = -1;
  // With the shadow flag on, blur targets are made (only the first with mips) and the rasterizer
  // gets a depth bias.
  OwnedView<RenderView> shadow(createRenderView(testDevice(), 1, 32, 32, true, false, &result));
  ASSERT_GE(result, 0);
  EXPECT_TRUE(shadow->hasBlurTargets);
  EXPECT_TRUE(shadow->blurTargets[0]->hasMips);
  EXPECT_FALSE(shadow->blurTargets[1]->hasMips);
  EXPECT_EQ(descOf(shadow->blurTargets[0]).format, gfx::Format::R32G32_FLOAT);
  const gfx::RasterizerDesc& biased = shadow->solidRasterizer->desc();
  EXPECT_EQ(biased.depthBias, 6);
  EXPECT_EQ(biased.depthBiasClamp, 8.0f);
  EXPECT_EQ(biased.slopeScaledDepthBias, 5.0f);
  EXPECT_EQ(bindBlurTarget0(*headlessGpu().context, *shadow), 0);
  EXPECT_EQ(bindBlurTarget1(*headlessGpu().context, *shadow), 0);

  // With the mirror flag on, front faces are culled, since a mirrored image reverses the winding.
  OwnedView<RenderView> mirror(createRenderView(testDevice(), 2, 32, 32, false, true, &result));
  ASSERT_GE(result, 0);
  EXPECT_TRUE(mirror->mirrored);
  EXPECT_EQ(mirror->solidRasterizer->desc().cullMode, gfx::CullMode::Front);
}

TEST(RenderViews, CubeViewHasCubeTargets) {
  int32_t result = -1;
  // Id 4, face size 16, and the flag set to true gives blur targets. The targets are six-slice
  // arrays with mip chains.
  OwnedView<CubeRenderView> cube(createCubeRenderView(testDevice(), 4, 16, true, &result));
  ASSERT_GE(result, 0);
  EXPECT_EQ(cube->camera->faceSize, 16u);
  const gfx::Texture2DDesc& first = descOf(cube->sceneTargets[0]);
  EXPECT_EQ(first.arraySize, 6u);
  EXPECT_EQ(first.width, 16u);
  EXPECT_GT(first.mipLevels, 1u);
  EXPECT_TRUE(cube->sceneTargets[1]->hasMips) << "cube targets are always mipmapped";
  EXPECT_EQ(descOf(cube->depthTarget).arraySize, 6u);
  EXPECT_EQ(cube->solidRasterizer->desc().cullMode, gfx::CullMode::Back);
  EXPECT_EQ(cube->blendState->desc().renderTarget[0].srcBlend, gfx::Blend::One);
  EXPECT_FALSE(cube->depthWriteState->desc().stencilEnable);
  EXPECT_TRUE(cube->hasBlurTargets);
}

TEST(RenderViews, ViewIdsBeyondTheDrawEntriesAreRefused) {
  int32_t result = 0;
  testing::internal::CaptureStderr();
  // Id 15 is refused with a null view and a negative result, as is id 20 for a cube view. The
  // message names the 15-view limit.
  EXPECT_EQ(createRenderView(testDevice(), 15, 8, 8, false, false, &result), nullptr);
  EXPECT_LT(result, 0);
  result = 0;
  EXPECT_EQ(createCubeRenderView(testDevice(), 20, 8, false, &result), nullptr);
  EXPECT_LT(result, 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("15 views"), std::string::npos);
}

TEST(RenderViews, ResizeKeepsTheCameraAndOptions) {
  updateSlot = 0;
  int32_t result = -1;
  OwnedView<RenderView> view(createRenderView(testDevice(), 0, 1024, 768, false, false, &result));
  ASSERT_GE(result, 0);
  // Near 1, far 1000 and 45 degrees: the resize must keep these and recompute the aspect as 800 /
  // 600.
  setProjection(*view->camera, 1.0f, 1000.0f, 0.7853982f);
  ViewCamera* camera = view->camera;
  ASSERT_GE(resizeRenderView(testDevice(), *view, 800, 600), 0);
  // The camera object survives the resize, while the targets and the viewport follow the new size.
  EXPECT_EQ(view->camera, camera);
  EXPECT_EQ(descOf(view->sceneTargets[2]).width, 800u);
  EXPECT_EQ(descOf(view->depthTarget).height, 600u);
  EXPECT_EQ(view->viewport->width, 800.0f);
  EXPECT_EQ(view->camera->targetRefs[5], view->lightTarget);
  math::expectNear(camera->projection[0], math::matrixPerspectiveFovLH(0.7853982f, 800.0f / 600.0f, 1.0f, 1000.0f));
  EXPECT_EQ(camera->farPlane, 1000.0f);
}

std::vector<std::string> drawLog;

// Logs the kind's name and the x translation of the world matrix it was given.
int32_t logDraw(const DrawContext&, void* kind, float, float, const math::Matrix& world, const math::Matrix&) {
  drawLog.push_back(*static_cast<std::string*>(kind) + " x=" + std::to_string(static_cast<int>(world.m[3][0])));
  return 0;
}

TEST(RenderViews, ScenePassClearsAndDrawsTheRenderSlotList) {
  // updateSlot 1 and renderSlot 0 differ so the log shows which world matrix the pass uses: slot 0
  // gives x=1 and x=2, while slot 1 would give 99.
  updateSlot = 1;
  renderSlot = 0;
  int32_t result = -1;
  OwnedView<RenderView> view(createRenderView(testDevice(), 2, 8, 4, false, false, &result));
  ASSERT_GE(result, 0);
  std::string names[2] = {"first", "second"};
  SceneNode nodes[2];
  for (int i = 0; i < 2; ++i) {
    nodes[i].kindData = &names[i];
    nodes[i].renderKind = logDraw;
    nodes[i].world[0] = math::matrixTranslation(static_cast<float>(i + 1), 0, 0);
    nodes[i].world[1] = math::matrixTranslation(99, 0, 0);
  }
  // A two-entry list linked through each node's entry [0][2], with the view's id 2 and the render
  // slot 0.
  view->drawList[0] = &nodes[0].drawEntries[0][2];
  nodes[0].drawEntries[0][2].next = &nodes[1].drawEntries[0][2];
  drawLog.clear();
  EXPECT_EQ(renderDrawList(headlessDraw(), *view, 0.1f, 1.0f), 0);
  EXPECT_EQ(drawLog, (std::vector<std::string>{"first x=1", "second x=2"}));

  // Read back after the pass. logDraw draws nothing, so the targets hold their clear values.
  const std::vector<float> surface = readFloats(view->sceneTargets[0]->texture);
  const std::vector<float> position = readFloats(view->sceneTargets[2]->texture);
  const std::vector<float> depth = readFloats(view->depthTarget->texture);
  EXPECT_EQ(surface[3], 1.0f);
  EXPECT_EQ(surface[0], 0.0f);
  EXPECT_EQ(position[3], -1.0f) << "the position target marks empty texels with w = -1";
  EXPECT_EQ(depth[0], 1.0f);
  // Puts the slots back for the tests that follow.
  updateSlot = 0;
  renderSlot = 1;
}

}  // namespace
}  // namespace glowmere
