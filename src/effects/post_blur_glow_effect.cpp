#include "effects/post_blur_glow_effect.h"

#include "effects/effect_builder.h"
#include "effects/effect_pipeline.h"
#include "effects/vertex_layouts.h"
#include "gpu/device_globals.h"
#include "gpu/frame_resources.h"

namespace glowmere {

void PostBlurGlowEffect::create(int32_t& result) {
  EffectBuilder build("PostBlurGlow.fx", result);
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

void PostBlurGlowEffect::applyPass(gfx::RenderTargetView* target, gfx::PixelShader* pixel) {
  bindFullScreenOutput(halfViewport, target);
  setBlendState(opaqueBlend);
  beginPipeline(gfx::PrimitiveTopology::TriangleList);
  immediateContext->gsSetShader(nullptr);
  immediateContext->vsSetShader(vertexShader);
  immediateContext->psSetShader(pixel);
  immediateContext->psSetSamplers(0, 1, &pointClampSampler);
  immediateContext->psSetShaderResources(1, 1, &gaussKernelTexture->shaderView);
  immediateContext->iaSetInputLayout(layout);
}

}  // namespace glowmere
