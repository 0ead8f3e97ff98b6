#include "effects/shadow_light_pass.h"

#include "effects/effect_pipeline.h"
#include "gpu/device_globals.h"
#include "gpu/frame_resources.h"

namespace glowmere {

void applyShadowLightPass(gfx::VertexShader* vertexShader, gfx::PixelShader* pixelShader, gfx::Buffer* lightBuffer,
                          gfx::InputLayout* layout) {
  setBlendState(additiveBlend);
  beginPipeline(gfx::PrimitiveTopology::TriangleList);
  immediateContext->gsSetShader(nullptr);
  immediateContext->vsSetConstantBuffers(0, 1, &lightBuffer);
  immediateContext->vsSetShader(vertexShader);
  immediateContext->psSetShader(pixelShader);
  gfx::SamplerState* const samplers[3] = {linearWrapSampler, pointClampSampler, linearBorderSampler};
  immediateContext->psSetSamplers(0, 3, samplers);
  immediateContext->psSetConstantBuffers(0, 1, &lightBuffer);
  immediateContext->iaSetInputLayout(layout);
}

}  // namespace glowmere
