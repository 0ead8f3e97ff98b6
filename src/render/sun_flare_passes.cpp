#include "render/sun_flare_passes.h"

#include "core/frame_slots.h"
#include "gpu/render_target.h"
#include "gpu/sprite_set.h"
#include "render/frame_marks.h"
#include "render/pass_helpers.h"
#include "render/renderer.h"

namespace glowmere {

using namespace math;

namespace {

// A sprite set that lacks its image or its points is skipped: nothing is read through them.
void drawSprites(gfx::DeviceContext& context, const SpriteSet* sprites) {
  if (sprites == nullptr || sprites->vertexBuffer == nullptr || sprites->image == nullptr ||
      sprites->image->shaderView == nullptr) {
    return;
  }
  bindPixelTextures(context, 0, {sprites->image});
  const uint32_t stride = sizeof(SpritePoint);
  const uint32_t offset = 0;
  context.iaSetVertexBuffers(0, 1, &sprites->vertexBuffer, &stride, &offset);
  context.draw(sprites->spriteCount, 0);
}

void applySpriteEffect(SpriteEffect& sprite, const Matrix& view, const Matrix& inverseView, const Matrix& projection,
                       const Vec4& flare) {
  sprite.apply();
  sprite.cameraBuffer.mirror = {view, inverseView, projection};
  sprite.cameraBuffer.upload();
  sprite.lightBuffer.mirror.lightPosition = flare;
  sprite.lightBuffer.upload();
}

void flareOneLight(Renderer& renderer, RenderView& main, const Vec4& flare) {
  const int s = renderSlot;
  gfx::DeviceContext& context = *renderer.gpu.context;
  const FrameResources& frame = renderer.frame;
  const DrawContext draw = renderer.drawContext();
  SpriteEffect& sprite = *renderer.effects->sprite;
  const ViewCamera& camera = *main.camera;
  Matrix inverseView = matrixIdentity();
  matrixInverse(inverseView, camera.view[s]);

  // The sun sprite, hidden where the scene is in front of it.
  applySpriteEffect(sprite, camera.view[s], inverseView, camera.projection[s], flare);
  clearToBlack(context, frame.flareTarget->targetView);
  context.rsSetViewports(1, frame.fullViewport);
  context.omSetDepthStencilState(sprite.depthState, 0);
  context.omSetRenderTargets(1, &frame.flareTarget->targetView, main.depthTarget->depthView);
  drawSprites(context, frame.sunSprites);
  markFramePass(renderer, "flares: sun");

  // Down to half size, rays towards the light, and back up into the light target.
  PostLightEffect& light = *renderer.effects->postLight;
  context.clearState();
  light.applyReduce();
  bindPixelTextures(context, 0, {frame.flareTarget});
  clearToBlack(context, frame.glowTarget->targetView);
  context.rsSetViewports(1, frame.halfViewport);
  context.omSetRenderTargets(1, &frame.glowTarget->targetView, nullptr);
  drawScreenQuad(draw);

  context.clearState();
  light.apply();
  bindPixelTextures(context, 0, {frame.glowTarget});
  light.lightBuffer.mirror.lightPosition = flare;
  light.lightBuffer.upload();
  clearToBlack(context, frame.glowScratchTarget->targetView);
  context.rsSetViewports(1, frame.halfViewport);
  context.omSetRenderTargets(1, &frame.glowScratchTarget->targetView, nullptr);
  drawScreenQuad(draw);
  markFramePass(renderer, "flares: rays");

  context.clearState();
  light.applyReduce();
  bindPixelTextures(context, 0, {frame.glowScratchTarget});
  context.rsSetViewports(1, frame.fullViewport);
  context.omSetRenderTargets(1, &main.lightTarget->targetView, nullptr);
  drawScreenQuad(draw);

  // Halo and bloom sprites straight into the light target.
  applySpriteEffect(sprite, camera.view[s], inverseView, camera.projection[s], flare);
  context.rsSetViewports(1, frame.fullViewport);
  context.omSetRenderTargets(1, &main.lightTarget->targetView, nullptr);
  drawSprites(context, frame.haloSprites);
  drawSprites(context, frame.bloomSprites);
  clearToBlack(context, frame.glowTarget->targetView);
}

}  // namespace

FlarePosition projectFlare(const Vec3& lightPosition, const Matrix& view, const Matrix& projection) {
  const Vec4 clip = vec4Transform(vec3Transform(lightPosition, view), projection);
  const Vec4 p{clip.x / clip.w, clip.y / clip.w, clip.z / clip.w, clip.w / clip.w};
  // Written so that any NaN fails. A light behind the eye (w <= 0) has its x and y mirrored
  // through the centre and a positive z after the divide; it is not on screen and does not flare.
  const bool visible = clip.w > 0.0f && p.x > -lightFlareThreshold && p.x < lightFlareThreshold && p.y > -lightFlareThreshold &&
                       p.y < lightFlareThreshold && p.z > 0.0f;
  return {p, visible};
}

void renderSunFlares(Renderer& renderer, World& world) {
  const int s = renderSlot;
  RenderView& main = *world.mainView;
  for (CubeRenderView* view : world.pointLightViews) {
    const CubeCamera& light = *view->camera;
    if (!light.active[s]) continue;
    const FlarePosition flare = projectFlare(light.position[s], main.camera->view[s], main.camera->projection[s]);
    if (flare.visible) flareOneLight(renderer, main, flare.position);
  }
}

}  // namespace glowmere
