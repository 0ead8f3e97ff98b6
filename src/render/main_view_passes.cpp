#include "render/main_view_passes.h"

#include "core/frame_slots.h"
#include "effects/effect_set.h"
#include "gpu/device_globals.h"
#include "gpu/frame_resources.h"
#include "gpu/render_target.h"
#include "render/frame_marks.h"
#include "render/geometry_view_setup.h"
#include "render/pass_helpers.h"

namespace glowmere {

namespace {

// Everything the lighting passes draw goes into the main view's light target, without depth.
void bindLightTarget(RenderView& main) {
  immediateContext->clearState();
  bindSingleTarget(main.lightTarget->targetView, main.viewport, 1);
}

// Slots 0-4: the light view's scene targets and depth, 5 its shadow map, 6-10 the main view's.
template <typename LightView>
void bindLightingResources(const LightView& light, const RenderView& main) {
  bindPixelTextures(0, {light.sceneTargets[0], light.sceneTargets[1], light.sceneTargets[2], light.sceneTargets[3],
                        light.depthTarget, light.blurTargets[0], main.sceneTargets[0], main.sceneTargets[1],
                        main.sceneTargets[2], main.sceneTargets[3], main.depthTarget});
}

void reduceToHalfSize(RenderView& main) {
  immediateContext->clearState();
  PostReduceEffect& reduce = *effectSet->postReduce;
  reduce.beginTargets(glowTarget->targetView, reduceTarget1->targetView, reduceTarget2->targetView);
  reduce.apply();
  // Positions go to slot 1 and normals to slot 2: the reduce shader's outputs follow that order.
  bindPixelTextures(0, {main.sceneTargets[0], main.sceneTargets[2], main.sceneTargets[1], main.sceneTargets[3]});
  drawScreenQuad();
}

void blurGlow() {
  PostBlurGlowEffect& blur = *effectSet->postBlurGlow;
  blur.applyHorizontal(glowScratchTarget->targetView);
  bindPixelTextures(0, {glowTarget});
  drawScreenQuad();
  immediateContext->clearState();
  blur.applyVertical(glowTarget->targetView);
  bindPixelTextures(0, {glowScratchTarget});
  drawScreenQuad();
}

void ambientGlow(RenderView& main) {
  const int s = renderSlot;
  PostAmbientGlowEffect& ambient = *effectSet->postAmbientGlow;
  const ViewCamera& camera = *main.camera;
  const float fov = camera.fieldOfView;
  ambient.cameraBuffer.mirror.view = camera.view[s];
  ambient.cameraBuffer.mirror.fieldOfView = {fov, fov, fov, fov};
  ambient.cameraBuffer.upload();
  ambient.applyGlow(ambientGlowTarget->targetView);
  bindPixelTextures(0, {main.sceneTargets[2], main.sceneTargets[1]});
  drawScreenQuad();

  bindLightTarget(main);
  ambient.applyResult();
  bindPixelTextures(2, {main.sceneTargets[0], ambientGlowTarget, glowTarget});
  drawScreenQuad();
}

void accumulateSpotLights(World& world, RenderView& main) {
  const int s = renderSlot;
  PostShadowEffect& shadow = *effectSet->postShadow;
  const math::Vec3& cameraEye = main.camera->eye[s];
  for (RenderView* view : world.spotViews) {
    const ViewCamera& light = *view->camera;
    if (!light.active[s]) continue;
    shadow.setLight(light.view[s], light.projection[s], light.eye[s], light.lightColor[s], cameraEye);
    shadow.apply();
    bindLightingResources(*view, main);
    drawScreenQuad();
  }
}

void accumulatePointLights(World& world, RenderView& main) {
  const int s = renderSlot;
  PostShadowCMEffect& shadow = *effectSet->postShadowCM;
  const math::Vec3& cameraEye = main.camera->eye[s];
  for (CubeRenderView* view : world.pointLightViews) {
    const CubeCamera& light = *view->camera;
    if (!light.active[s]) continue;
    const math::Vec3& p = light.position[s];
    shadow.lightBuffer.mirror.lightPosition = {p.x, p.y, p.z, 1.0f};
    shadow.lightBuffer.mirror.lightColour = light.lightColor[s];
    shadow.lightBuffer.mirror.cameraPosition = {cameraEye.x, cameraEye.y, cameraEye.z, 1.0f};
    shadow.lightBuffer.upload();
    shadow.apply();
    bindLightingResources(*view, main);
    drawScreenQuad();
  }
}

void toneMap(RenderView& main) {
  immediateContext->clearState();
  clearToBlack(backBufferView);
  PostToneEffect& tone = *effectSet->postTone;
  tone.reduce(main.lightTarget->shaderView);
  tone.apply();
  bindPixelTextures(0, {main.lightTarget});
  drawScreenQuad();
}

}  // namespace

void renderMainView(World& world, float delta, float total) {
  RenderView& main = *world.mainView;
  setGeometryView(main);
  renderDrawList(main, delta, total);
  clearToBlack(backBufferView);
  clearLightTargets(main);
}

void composeFrame(World& world) {
  RenderView& main = *world.mainView;
  reduceToHalfSize(main);
  markFramePass("post-processing: reduce");
  blurGlow();
  markFramePass("post-processing: glow blur");
  ambientGlow(main);
  markFramePass("post-processing: ambient glow");
  bindLightTarget(main);
  accumulateSpotLights(world, main);
  markFramePass("post-processing: spot lights");
  bindLightTarget(main);
  accumulatePointLights(world, main);
  markFramePass("post-processing: point lights");
  toneMap(main);
}

}  // namespace glowmere
