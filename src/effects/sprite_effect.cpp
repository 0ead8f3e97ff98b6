/*
 * Builds and binds the lens-flare sprite pipeline of "Sprite.fx". create compiles the point-list
 * shaders and the three geometry-stage buffers, and makes the depth-stencil state only if all of
 * that succeeded. setScreenSize refreshes the screen factors. apply binds everything except the
 * depth state, which the flare passes set.
 */
#include "effects/sprite_effect.h"

#include "effects/effect_builder.h"
#include "effects/effect_pipeline.h"
#include "effects/vertex_layouts.h"

namespace glowmere {

namespace {

gfx::DepthStencilDesc spriteDepthDesc() {
  gfx::DepthStencilDesc desc;
  desc.depthEnable = true;
  desc.depthWriteMask = gfx::DepthWriteMask::All;
  desc.depthFunc = gfx::ComparisonFunc::Less;
  desc.stencilEnable = false;
  // Stencil is disabled, so the test uses neither these masks nor the face operations below.
  desc.stencilReadMask = 0xFF;
  desc.stencilWriteMask = 0x00;
  const gfx::DepthStencilOpDesc faces{gfx::StencilOp::Zero, gfx::StencilOp::Zero, gfx::StencilOp::Keep,
                                      gfx::ComparisonFunc::NotEqual};
  desc.frontFace = faces;
  desc.backFace = faces;
  return desc;
}

}  // namespace

ScreenShape screenShapeOf(uint32_t width, uint32_t height) {
  const auto w = static_cast<float>(width);
  const auto h = static_cast<float>(height);
  // For example, 1920 x 1080 gives (1, 1.778) and 1080 x 1920 gives (1.778, 1). A square client
  // takes the second branch and gives (1, 1).
  if (width > height) return {1.0f, w / h};
  return {h / w, 1.0f};
}

void SpriteEffect::create(const DrawContext& context, int32_t& result) {
  draw = context;
  EffectBuilder build(draw, "Sprite.fx", result);
  build.vertexShader("VS", vertexShader, spritePointElements, layout);
  build.geometryShader("GS_LENSFLARE", geometryShader);
  build.pixelShader("PS", pixelShader);
  build.constantBuffer(cameraBuffer);
  build.constantBuffer(lightBuffer);
  build.constantBuffer(screenBuffer);
  // The depth state is made only after a clean build, and record takes the creation result.
  if (build.ok()) build.record(draw.gpu->device->createDepthStencilState(spriteDepthDesc(), &depthState));
}

void SpriteEffect::release() {
  gfx::safeRelease(vertexShader);
  gfx::safeRelease(geometryShader);
  gfx::safeRelease(pixelShader);
  gfx::safeRelease(layout);
  cameraBuffer.release();
  lightBuffer.release();
  screenBuffer.release();
  gfx::safeRelease(depthState);
}

void SpriteEffect::setScreenSize(float sx, float sy) {
  // The last two components stay zero, and the buffer is uploaded at once.
  screenBuffer.mirror.screenShape = {sx, sy, 0.0f, 0.0f};
  screenBuffer.upload();
}

void SpriteEffect::apply() {
  setBlendState(draw, draw.frame->alphaBlend);
  beginPipeline(draw, gfx::PrimitiveTopology::PointList);
  draw.context().iaSetInputLayout(layout);
  draw.context().vsSetShader(vertexShader);
  draw.context().gsSetShader(geometryShader);
  draw.context().psSetShader(pixelShader);
  // The pixel stage gets only this sampler at s0. The image at t0 comes from the flare passes.
  draw.context().psSetSamplers(0, 1, &draw.frame->linearWrapSampler);
  // The order is camera at b0, light at b1 and screen at b2, all for the geometry stage only.
  gfx::Buffer* const buffers[3] = {cameraBuffer.buffer, lightBuffer.buffer, screenBuffer.buffer};
  draw.context().gsSetConstantBuffers(0, 3, buffers);
}

}  // namespace glowmere
