/*
 * Blurs the half-size glow image in two separable passes from "PostBlurGlow.fx". create builds one
 * quad vertex shader and a pixel shader per axis, with no constant buffer. Each apply call binds
 * its pass into the given target. The frame supplies the source image at t0 and draws between the
 * passes.
 */
#include "effects/post_blur_glow_effect.h"

#include "effects/effect_builder.h"
#include "effects/effect_pipeline.h"
#include "effects/vertex_layouts.h"

namespace glowmere {

void PostBlurGlowEffect::create(const DrawContext& context, int32_t& result) {
  draw = context;
  EffectBuilder build(draw, "PostBlurGlow.fx", result);
  build.vertexShader("VS", vertexShader, quadVertexElements, layout);
  build.pixelShader("HorizontalPS", horizontalPixelShader);
  build.pixelShader("VerticalPS", verticalPixelShader);
}

void PostBlurGlowEffect::release() {
  gfx::safeRelease(vertexShader);
  gfx::safeRelease(horizontalPixelShader);
  gfx::safeRelease(verticalPixelShader);
  gfx::safeRelease(layout);
}

void PostBlurGlowEffect::applyHorizontal(gfx::RenderTargetView* target) { applyPass(target, horizontalPixelShader); }

void PostBlurGlowEffect::applyVertical(gfx::RenderTargetView* target) { applyPass(target, verticalPixelShader); }

// Each pass overwrites its target with opaque blending and binds only the point clamp sampler at
// s0. It does not call bindPixelSamplers, which the other post effects use.
void PostBlurGlowEffect::applyPass(gfx::RenderTargetView* target, gfx::PixelShader* pixel) {
  bindFullScreenOutput(draw, draw.frame->halfViewport, target);
  setBlendState(draw, draw.frame->opaqueBlend);
  beginPipeline(draw, gfx::PrimitiveTopology::TriangleList);
  draw.context().gsSetShader(nullptr);
  draw.context().vsSetShader(vertexShader);
  draw.context().psSetShader(pixel);
  draw.context().psSetSamplers(0, 1, &draw.frame->pointClampSampler);
  // The kernel texture is the frame's, so it must exist before any pass is applied.
  draw.context().psSetShaderResources(1, 1, &draw.frame->gaussKernelTexture->shaderView);
  draw.context().iaSetInputLayout(layout);
}

}  // namespace glowmere
