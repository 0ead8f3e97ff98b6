/*
 * Binds the state shared by the spot and point light passes. Blend and pipeline state come first,
 * then the shaders, the samplers, the buffer and the layout. No draw is issued here.
 */
#include "effects/shadow_light_pass.h"

#include "effects/effect_pipeline.h"

namespace glowmere {

void applyShadowLightPass(const DrawContext& draw, gfx::VertexShader* vertexShader, gfx::PixelShader* pixelShader,
                          gfx::Buffer* lightBuffer, gfx::InputLayout* layout) {
  gfx::DeviceContext& context = draw.context();
  const FrameResources& frame = *draw.frame;
  setBlendState(draw, frame.additiveBlend);
  beginPipeline(draw, gfx::PrimitiveTopology::TriangleList);
  context.gsSetShader(nullptr);
  // The same buffer goes to b0 of both stages, so one upload serves both.
  context.vsSetConstantBuffers(0, 1, &lightBuffer);
  context.vsSetShader(vertexShader);
  context.psSetShader(pixelShader);
  gfx::SamplerState* const samplers[3] = {frame.linearWrapSampler, frame.pointClampSampler, frame.linearBorderSampler};
  context.psSetSamplers(0, 3, samplers);
  context.psSetConstantBuffers(0, 1, &lightBuffer);
  context.iaSetInputLayout(layout);
}

}  // namespace glowmere
