/*
 * Draws the main view's scene pass and then builds the frame from its targets. The steps are a
 * reduction to half size, a two-pass glow blur, ambient glow written into the light target, every
 * active spot and point light drawn into that target, and tone mapping. composeFrame fixes this
 * order because each step reads what an earlier one wrote: glowTarget from the reduction feeds the
 * blur and the ambient glow, and lightTarget gathers ambient light and the lights before toneMap
 * reads it. renderMainView must run first so the main view's scene targets are filled.
 */
#include "render/main_view_passes.h"

#include "core/frame_slots.h"
#include "gpu/render_target.h"
#include "render/frame_marks.h"
#include "render/geometry_view_setup.h"
#include "render/pass_helpers.h"
#include "render/renderer.h"

namespace glowmere {

namespace {

// Everything the lighting passes draw goes into the main view's light target, without depth.
void bindLightTarget(gfx::DeviceContext& context, RenderView& main) {
  // clearState unbinds the earlier step's targets and textures before the light target is bound
  // alone.
  context.clearState();
  bindSingleTarget(context, main.lightTarget->targetView, main.viewport, 1);
}

// Slots 0-4: the light view's scene targets and depth, 5 its shadow map, 6-10 the main view's.
template <typename LightView>
void bindLightingResources(gfx::DeviceContext& context, const LightView& light, const RenderView& main) {
  bindPixelTextures(context, 0,
                    {light.sceneTargets[0], light.sceneTargets[1], light.sceneTargets[2], light.sceneTargets[3],
                     light.depthTarget, light.blurTargets[0], main.sceneTargets[0], main.sceneTargets[1],
                     main.sceneTargets[2], main.sceneTargets[3], main.depthTarget});
}

void reduceToHalfSize(Renderer& renderer, RenderView& main) {
  gfx::DeviceContext& context = *renderer.gpu.context;
  const FrameResources& frame = renderer.frame;
  context.clearState();
  PostReduceEffect& reduce = *renderer.effects->postReduce;
  // The glow output goes to glowTarget, which blurGlow and ambientGlow read next.
  reduce.beginTargets(frame.glowTarget->targetView, frame.reduceTarget1->targetView, frame.reduceTarget2->targetView);
  reduce.apply();
  // Positions go to slot 1 and normals to slot 2: the reduce shader's outputs follow that order.
  bindPixelTextures(context, 0,
                    {main.sceneTargets[0], main.sceneTargets[2], main.sceneTargets[1], main.sceneTargets[3]});
  drawScreenQuad(renderer.drawContext());
}

void blurGlow(Renderer& renderer) {
  gfx::DeviceContext& context = *renderer.gpu.context;
  const FrameResources& frame = renderer.frame;
  const DrawContext draw = renderer.drawContext();
  PostBlurGlowEffect& blur = *renderer.effects->postBlurGlow;
  // The horizontal pass reads glowTarget into the scratch target, and the vertical pass reads the
  // scratch target back into glowTarget, so the blurred glow ends where it began.
  blur.applyHorizontal(frame.glowScratchTarget->targetView);
  bindPixelTextures(context, 0, {frame.glowTarget});
  drawScreenQuad(draw);
  // Clearing state unbinds the scratch target as an output before it is bound as the vertical
  // pass's input.
  context.clearState();
  blur.applyVertical(frame.glowTarget->targetView);
  bindPixelTextures(context, 0, {frame.glowScratchTarget});
  drawScreenQuad(draw);
}

void ambientGlow(Renderer& renderer, RenderView& main) {
  const int s = renderSlot;
  gfx::DeviceContext& context = *renderer.gpu.context;
  const FrameResources& frame = renderer.frame;
  const DrawContext draw = renderer.drawContext();
  PostAmbientGlowEffect& ambient = *renderer.effects->postAmbientGlow;
  const ViewCamera& camera = *main.camera;
  const float fov = camera.fieldOfView;
  ambient.cameraBuffer.mirror.view = camera.view[s];
  // The single field of view is copied into all four lanes of the buffer's vector.
  ambient.cameraBuffer.mirror.fieldOfView = {fov, fov, fov, fov};
  ambient.cameraBuffer.upload();
  ambient.applyGlow(frame.ambientGlowTarget->targetView);
  // The first pass reads positions (target 2) and normals (target 1) into ambientGlowTarget.
  bindPixelTextures(context, 0, {main.sceneTargets[2], main.sceneTargets[1]});
  drawScreenQuad(draw);

  // The second pass draws into the light target and reads surface colours, the ambient glow and
  // the blurred glow at slots 2 to 4.
  bindLightTarget(context, main);
  ambient.applyResult();
  bindPixelTextures(context, 2, {main.sceneTargets[0], frame.ambientGlowTarget, frame.glowTarget});
  drawScreenQuad(draw);
}

void accumulateSpotLights(Renderer& renderer, World& world, RenderView& main) {
  const int s = renderSlot;
  gfx::DeviceContext& context = *renderer.gpu.context;
  PostShadowEffect& shadow = *renderer.effects->postShadow;
  const math::Vec3& cameraEye = main.camera->eye[s];
  for (RenderView* view : world.spotViews) {
    const ViewCamera& light = *view->camera;
    // Inactive lights add nothing this frame; their own views were skipped too and keep what they
    // last drew.
    if (!light.active[s]) continue;
    // Each light draws one full-screen quad into the light target that composeFrame bound; the
    // textures of that light and of the main view are rebound for every light.
    shadow.setLight(light.view[s], light.projection[s], light.eye[s], light.lightColor[s], cameraEye);
    shadow.apply();
    bindLightingResources(context, *view, main);
    drawScreenQuad(renderer.drawContext());
  }
}

void accumulatePointLights(Renderer& renderer, World& world, RenderView& main) {
  const int s = renderSlot;
  gfx::DeviceContext& context = *renderer.gpu.context;
  PostShadowCMEffect& shadow = *renderer.effects->postShadowCM;
  const math::Vec3& cameraEye = main.camera->eye[s];
  for (CubeRenderView* view : world.pointLightViews) {
    const CubeCamera& light = *view->camera;
    if (!light.active[s]) continue;
    const math::Vec3& p = light.position[s];
    // The buffer fields are written one by one and uploaded once, before the effect is applied and
    // the quad drawn.
    shadow.lightBuffer.mirror.lightPosition = {p.x, p.y, p.z, 1.0f};
    shadow.lightBuffer.mirror.lightColour = light.lightColor[s];
    shadow.lightBuffer.mirror.cameraPosition = {cameraEye.x, cameraEye.y, cameraEye.z, 1.0f};
    shadow.lightBuffer.upload();
    shadow.apply();
    bindLightingResources(context, *view, main);
    drawScreenQuad(renderer.drawContext());
  }
}

void toneMap(Renderer& renderer, RenderView& main) {
  gfx::DeviceContext& context = *renderer.gpu.context;
  context.clearState();
  // The back buffer is cleared, and then tone.reduce takes the accumulated light target before the
  // full-screen draw, which reads it again at slot 0.
  clearToBlack(context, renderer.gpu.backBufferView);
  PostToneEffect& tone = *renderer.effects->postTone;
  tone.reduce(main.lightTarget->shaderView);
  tone.apply();
  bindPixelTextures(context, 0, {main.lightTarget});
  drawScreenQuad(renderer.drawContext());
}

}  // namespace

void renderMainView(Renderer& renderer, World& world, float delta, float total) {
  gfx::DeviceContext& context = *renderer.gpu.context;
  RenderView& main = *world.mainView;
  // Cameras are set before the draw list, since renderDrawList draws through the geometry effects.
  setGeometryView(*renderer.effects, main);
  renderDrawList(renderer.drawContext(), main, delta, total);
  // After the scene pass, this clears the back buffer and runs clearLightTargets on the main view,
  // leaving composeFrame to fill them.
  clearToBlack(context, renderer.gpu.backBufferView);
  clearLightTargets(context, main);
}

void composeFrame(Renderer& renderer, World& world) {
  gfx::DeviceContext& context = *renderer.gpu.context;
  RenderView& main = *world.mainView;
  reduceToHalfSize(renderer, main);
  markFramePass(renderer, "post-processing: reduce");
  blurGlow(renderer);
  markFramePass(renderer, "post-processing: glow blur");
  ambientGlow(renderer, main);
  markFramePass(renderer, "post-processing: ambient glow");
  // Rebinding with clearState also drops the textures ambientGlow left bound before the spot
  // lights bind their own.
  bindLightTarget(context, main);
  accumulateSpotLights(renderer, world, main);
  markFramePass(renderer, "post-processing: spot lights");
  // Bound again so that the point lights start from a clean state after the spot loop's bindings.
  bindLightTarget(context, main);
  accumulatePointLights(renderer, world, main);
  markFramePass(renderer, "post-processing: point lights");
  toneMap(renderer, main);
}

}  // namespace glowmere
