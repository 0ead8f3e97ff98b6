#include "effects/post_light_effect.h"

#include "effects/effect_builder.h"
#include "effects/effect_pipeline.h"
#include "effects/vertex_layouts.h"
#include "gpu/device_globals.h"
#include "gpu/frame_resources.h"

namespace glowmere {

void PostLightEffect::create(int32_t& result) {
  EffectBuilder build("PostLight.fx", result);
  build.vertexShader("VS", vertexShader, quadVertexElements, layout);
  build.pixelShader("PS", pixelShader);
  build.pixelShader("PS_REDUCE", reducePixelShader);
  build.constantBuffer(lightBuffer);
}

void PostLightEffect::release() {
  gfx::safeRelease(vertexShader);
  gfx::safeRelease(pixelShader);
  gfx::safeRelease(reducePixelShader);
  lightBuffer.release();
  gfx::safeRelease(layout);
}

void PostLightEffect::applyPass(gfx::PixelShader* pixel) {
  setBlendState(alphaBlend);
  beginPipeline(gfx::PrimitiveTopology::TriangleList);
  immediateContext->iaSetInputLayout(layout);
  immediateContext->gsSetShader(nullptr);
  immediateContext->vsSetShader(vertexShader);
  immediateContext->psSetShader(pixel);
  immediateContext->psSetConstantBuffers(0, 1, &lightBuffer.buffer);
}

void PostLightEffect::applyReduce() {
  applyPass(reducePixelShader);
  immediateContext->psSetSamplers(1, 1, &linearWrapSampler);
}

void PostLightEffect::apply() {
  applyPass(pixelShader);
  gfx::SamplerState* const samplers[2] = {pointClampSampler, linearWrapSampler};
  immediateContext->psSetSamplers(0, 2, samplers);
}

}  // namespace glowmere
