#include "render/light_view_passes.h"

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
void renderCubeScene(CubeRenderView& view, float delta, float total, uint32_t drawnTargets) {
  if (!geometryDrawsCubeFaces()) {
    setGeometryView(view);
    renderCubeDrawList(view, delta, total, drawnTargets);
    return;
  }
  beginCubeFaces(view, drawnTargets);
  setGeometryFaceMode(true);
  for (int face = 0; face < cubeFaceCount; ++face) {
    setGeometryFaceView(view, face);
    renderCubeFace(view, face, delta, total, drawnTargets);
  }
  setGeometryFaceMode(false);
}

template <typename View>
void refreshMips(const View& view, const RenderTarget* target) {
  if (view.hasBlurTargets && target != nullptr && target->shaderView != nullptr) {
    immediateContext->generateMips(target->shaderView);
  }
}

}  // namespace

void renderPointLightViews(World& world, float delta, float total) {
  const int s = renderSlot;
  PostGenVSMCMEffect& vsm = *effectSet->postGenVSMCM;
  const uint32_t drawn = lightViewTargetsRead(effectSet->postShadowCM->pixelShader);
  setGeometryPositionsOnly(drawn == positionTargetOnly);
  setGeometryCubeMode(true);
  for (CubeRenderView* view : world.pointLightViews) {
    const CubeCamera& camera = *view->camera;
    if (!camera.active[s]) continue;
    renderCubeScene(*view, delta, total, drawn);
    markFramePass("point lights: scene");
    clearLightTargets(*view);
    // Moments of the distances to the light, then their blur, each over all six faces at once.
    if (view->hasBlurTargets) {
      bindBlurTarget1(*view);
      vsm.setLight(camera.position[s], camera.faceSize);
      vsm.applyFirst();
      bindPixelTextures(0, {view->sceneTargets[2]});
      vsm.drawFaces();
      bindBlurTarget0(*view);
      vsm.applySecond();
      bindPixelTextures(1, {view->blurTargets[1]});
      vsm.drawFaces();
    }
    refreshMips(*view, view->blurTargets[0]);
  }
  setGeometryCubeMode(false);
  setGeometryPositionsOnly(false);
}

void renderSpotLightViews(World& world, float delta, float total) {
  const int s = renderSlot;
  PostGenVSMEffect& vsm = *effectSet->postGenVSM;
  const uint32_t drawn = lightViewTargetsRead(effectSet->postShadow->pixelShader);
  setGeometryPositionsOnly(drawn == positionTargetOnly);
  for (RenderView* view : world.spotViews) {
    const ViewCamera& camera = *view->camera;
    if (!camera.active[s]) continue;
    setGeometryView(*view);
    renderDrawList(*view, delta, total, drawn);
    markFramePass("spot lights: scene");
    clearLightTargets(*view);
    if (bindBlurTarget1(*view) >= 0) {
      const math::Vec3& eye = camera.eye[s];
      vsm.lightBuffer.mirror.lightPosition = {eye.x, eye.y, eye.z, 1.0f};
      vsm.lightBuffer.upload();
      vsm.applyFirst();
      bindPixelTextures(0, {view->sceneTargets[2]});
      drawScreenQuad();
      bindBlurTarget0(*view);
      vsm.applySecond();
      bindPixelTextures(1, {view->blurTargets[1]});
      drawScreenQuad();
    }
    refreshMips(*view, view->blurTargets[0]);
  }
  setGeometryPositionsOnly(false);
}

void renderEnvironmentViews(World& world, float delta, float total) {
  const int s = renderSlot;
  setGeometryCubeMode(true);
  for (CubeRenderView* view : world.environmentViews) {
    if (!view->camera->active[s]) continue;
    renderCubeScene(*view, delta, total, surfaceAndGlowTargets);
    clearLightTargets(*view);
    // The probe reads its surface colours (target 0) and its glow (target 3) at a mip level that
    // widens with lower glossiness: both chains follow what was just drawn.
    for (const RenderTarget* environment : {view->sceneTargets[0], view->sceneTargets[3]}) {
      if (environment->hasMips) immediateContext->generateMips(environment->shaderView);
    }
  }
  setGeometryCubeMode(false);
}

void renderWaterViews(World& world, float delta, float total) {
  const int s = renderSlot;
  for (RenderView* view : world.waterViews) {
    const ViewCamera& camera = *view->camera;
    if (!camera.active[s]) continue;
    const ViewCamera& source = *camera.mirrorSource;
    setGeometryView(source.view[s], camera.mirrorProjection[s], camera.mirror[s], source.eye[s], camera.width,
                    camera.height);
    renderDrawList(*view, delta, total, surfaceAndGlowTargets);
    clearLightTargets(*view);
  }
}

}  // namespace glowmere
