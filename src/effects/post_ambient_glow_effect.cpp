#include "effects/post_ambient_glow_effect.h"

#include "effects/effect_builder.h"
#include "effects/effect_pipeline.h"
#include "effects/vertex_layouts.h"
#include "gpu/device_globals.h"
#include "gpu/frame_resources.h"

namespace glowmere {

void PostAmbientGlowEffect::create(int32_t& result) {
  EffectBuilder build("PostAmbientGlow.fx", result);
  build.vertexShader("VS", vertexShader, quadVertexElements, layout);
  build.pixelShader("PS", pixelShader);
  build.pixelShader("ApplyPS", applyPixelShader);
  build.constantBuffer(cameraBuffer);
  if (!build.ok()) return;
  int32_t outcome = 0;
  randomTexture = loadTexture("textures/ssaoRndTex.png", &outcome);
  build.record(outcome);
}

void PostAmbientGlowEffect::release() {
  destroyRenderTarget(randomTexture);
  randomTexture = nullptr;
  gfx::safeRelease(vertexShader);
  gfx::safeRelease(pixelShader);
  gfx::safeRelease(applyPixelShader);
  cameraBuffer.release();
  gfx::safeRelease(layout);
}

void PostAmbientGlowEffect::applyGlow(gfx::RenderTargetView* target) {
  bindFullScreenOutput(halfViewport, target);
  setBlendState(opaqueBlend);
  beginPipeline(gfx::PrimitiveTopology::TriangleList);
  immediateContext->gsSetShader(nullptr);
  immediateContext->vsSetShader(vertexShader);
  immediateContext->vsSetConstantBuffers(0, 1, &cameraBuffer.buffer);
  immediateContext->psSetShader(pixelShader);
  bindPixelSamplers();
  immediateContext->iaSetInputLayout(layout);
  immediateContext->psSetShaderResources(5, 1, &randomTexture->shaderView);
}

void PostAmbientGlowEffect::applyResult() {
  setBlendState(additiveBlend);
  beginPipeline(gfx::PrimitiveTopology::TriangleList);
  immediateContext->gsSetShader(nullptr);
  immediateContext->vsSetShader(vertexShader);
  immediateContext->psSetShader(applyPixelShader);
  bindPixelSamplers();
  immediateContext->iaSetInputLayout(layout);
}

}  // namespace glowmere
