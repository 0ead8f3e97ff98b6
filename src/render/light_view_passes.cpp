#include "render/light_view_passes.h"

#include "core/frame_slots.h"
#include "gpu/render_target.h"
#include "render/frame_marks.h"
#include "render/geometry_view_setup.h"
#include "render/pass_helpers.h"
#include "render/renderer.h"

namespace glowmere {

namespace {

// A light view's scene targets are read by its moments pass (target 2, the positions) and handed
// to the light's lighting pass at slots 0 to 3, whose shader may or may not read them. Only those
// read are drawn into; the others keep their cleared values and cost the scene pass nothing. When
// only the positions are read, the geometry effects write nothing else (their "PS_POSITION").
constexpr uint32_t positionTargetOnly = 1u << 2;

// What the probes and the water read of their own views: the surface colours (target 0) and the
// glow (target 3). The normals and positions of those views are read by nothing and not drawn.
constexpr uint32_t surfaceAndGlowTargets = (1u << 0) | (1u << 3);

uint32_t lightViewTargetsRead(const gfx::PixelShader* lighting) {
  uint32_t targets = positionTargetOnly;
  for (uint32_t i = 0; i < sceneTargetCount; ++i) {
    if (lighting == nullptr || lighting->readsTextureSlot(i)) targets |= 1u << i;
  }
  return targets;
}

// The scene pass of a cube view. When the mesh effects can draw one face per draw, each face is
// drawn on its own with only the nodes that can show up in it: most nodes reach one to three of
// the six faces, and the faces a node misses then cost it nothing. Otherwise every node goes to
// all six faces at once through the geometry stage. Both fill the targets alike.
void renderCubeScene(Renderer& renderer, CubeRenderView& view, float delta, float total, uint32_t drawnTargets) {
  EffectSet& effects = *renderer.effects;
  const DrawContext draw = renderer.drawContext();
  if (!geometryDrawsCubeFaces(effects)) {
    setGeometryView(effects, view);
    renderCubeDrawList(draw, view, delta, total, drawnTargets);
    return;
  }
  beginCubeFaces(draw, view, drawnTargets);
  setGeometryFaceMode(effects, true);
  for (int face = 0; face < cubeFaceCount; ++face) {
    setGeometryFaceView(effects, view, face);
    renderCubeFace(draw, view, face, delta, total, drawnTargets);
  }
  setGeometryFaceMode(effects, false);
}

template <typename View>
void refreshMips(gfx::DeviceContext& context, const View& view, const RenderTarget* target) {
  if (view.hasBlurTargets && target != nullptr && target->shaderView != nullptr) {
    context.generateMips(target->shaderView);
  }
}

}  // namespace

void renderPointLightViews(Renderer& renderer, World& world, float delta, float total) {
  const int s = renderSlot;
  gfx::DeviceContext& context = *renderer.gpu.context;
  EffectSet& effects = *renderer.effects;
  PostGenVSMCMEffect& vsm = *effects.postGenVSMCM;
  const uint32_t drawn = lightViewTargetsRead(effects.postShadowCM->pixelShader);
  setGeometryPositionsOnly(effects, drawn == positionTargetOnly);
  setGeometryCubeMode(effects, true);
  for (CubeRenderView* view : world.pointLightViews) {
    const CubeCamera& camera = *view->camera;
    if (!camera.active[s]) continue;
    renderCubeScene(renderer, *view, delta, total, drawn);
    markFramePass(renderer, "point lights: scene");
    clearLightTargets(context, *view);
    // Moments of the distances to the light, then their blur, each over all six faces at once.
    if (view->hasBlurTargets) {
      bindBlurTarget1(context, *view);
      vsm.setLight(camera.position[s], camera.faceSize);
      vsm.applyFirst();
      bindPixelTextures(context, 0, {view->sceneTargets[2]});
      vsm.drawFaces();
      bindBlurTarget0(context, *view);
      vsm.applySecond();
      bindPixelTextures(context, 1, {view->blurTargets[1]});
      vsm.drawFaces();
    }
    refreshMips(context, *view, view->blurTargets[0]);
  }
  setGeometryCubeMode(effects, false);
  setGeometryPositionsOnly(effects, false);
}

void renderSpotLightViews(Renderer& renderer, World& world, float delta, float total) {
  const int s = renderSlot;
  gfx::DeviceContext& context = *renderer.gpu.context;
  const DrawContext draw = renderer.drawContext();
  EffectSet& effects = *renderer.effects;
  PostGenVSMEffect& vsm = *effects.postGenVSM;
  const uint32_t drawn = lightViewTargetsRead(effects.postShadow->pixelShader);
  setGeometryPositionsOnly(effects, drawn == positionTargetOnly);
  for (RenderView* view : world.spotViews) {
    const ViewCamera& camera = *view->camera;
    if (!camera.active[s]) continue;
    setGeometryView(effects, *view);
    renderDrawList(draw, *view, delta, total, drawn);
    markFramePass(renderer, "spot lights: scene");
    clearLightTargets(context, *view);
    if (bindBlurTarget1(context, *view) >= 0) {
      const math::Vec3& eye = camera.eye[s];
      vsm.lightBuffer.mirror.lightPosition = {eye.x, eye.y, eye.z, 1.0f};
      vsm.lightBuffer.upload();
      vsm.applyFirst();
      bindPixelTextures(context, 0, {view->sceneTargets[2]});
      drawScreenQuad(draw);
      bindBlurTarget0(context, *view);
      vsm.applySecond();
      bindPixelTextures(context, 1, {view->blurTargets[1]});
      drawScreenQuad(draw);
    }
    refreshMips(context, *view, view->blurTargets[0]);
  }
  setGeometryPositionsOnly(effects, false);
}

void renderEnvironmentViews(Renderer& renderer, World& world, float delta, float total) {
  const int s = renderSlot;
  gfx::DeviceContext& context = *renderer.gpu.context;
  setGeometryCubeMode(*renderer.effects, true);
  for (CubeRenderView* view : world.environmentViews) {
    if (!view->camera->active[s]) continue;
    renderCubeScene(renderer, *view, delta, total, surfaceAndGlowTargets);
    clearLightTargets(context, *view);
    // The probe reads its surface colours (target 0) and its glow (target 3) at a mip level that
    // widens with lower glossiness: both chains follow what was just drawn.
    for (const RenderTarget* environment : {view->sceneTargets[0], view->sceneTargets[3]}) {
      if (environment->hasMips) context.generateMips(environment->shaderView);
    }
  }
  setGeometryCubeMode(*renderer.effects, false);
}

void renderWaterViews(Renderer& renderer, World& world, float delta, float total) {
  const int s = renderSlot;
  gfx::DeviceContext& context = *renderer.gpu.context;
  for (RenderView* view : world.waterViews) {
    const ViewCamera& camera = *view->camera;
    if (!camera.active[s]) continue;
    const ViewCamera& source = *camera.mirrorSource;
    setGeometryView(*renderer.effects, source.view[s], camera.mirrorProjection[s], camera.mirror[s], source.eye[s],
                    camera.width, camera.height);
    renderDrawList(renderer.drawContext(), *view, delta, total, surfaceAndGlowTargets);
    clearLightTargets(context, *view);
  }
}

}  // namespace glowmere
