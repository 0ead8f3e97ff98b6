#include "effects/post_gen_vsm_effect.h"

#include "effects/effect_builder.h"
#include "effects/effect_pipeline.h"
#include "effects/vertex_layouts.h"
#include "gpu/device_globals.h"
#include "gpu/frame_resources.h"

namespace glowmere {

void PostGenVSMEffect::create(int32_t& result) {
  EffectBuilder build("PostGenVSM.fx", result);
  build.vertexShader("VS", vertexShader, quadVertexElements, layout);
  build.pixelShader("FirstPS", firstPixelShader);
  build.pixelShader("SecondPS", secondPixelShader);
  build.constantBuffer(lightBuffer);
}

void PostGenVSMEffect::release() {
  gfx::safeRelease(vertexShader);
  gfx::safeRelease(firstPixelShader);
  gfx::safeRelease(secondPixelShader);
  lightBuffer.release();
  gfx::safeRelease(layout);
}

void PostGenVSMEffect::applyFirst() { applyPass(firstPixelShader); }

void PostGenVSMEffect::applySecond() { applyPass(secondPixelShader); }

void PostGenVSMEffect::applyPass(gfx::PixelShader* pixel) {
  setBlendState(additiveBlend);
  beginPipeline(gfx::PrimitiveTopology::TriangleList);
  immediateContext->gsSetShader(nullptr);
  immediateContext->vsSetShader(vertexShader);
  immediateContext->psSetShader(pixel);
  immediateContext->psSetConstantBuffers(0, 1, &lightBuffer.buffer);
  bindPixelSamplers();
  immediateContext->iaSetInputLayout(layout);
}

}  // namespace glowmere
