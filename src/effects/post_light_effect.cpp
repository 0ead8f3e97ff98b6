/*
 * Runs the deferred light pass from "PostLight.fx". create builds a quad vertex shader, "PS",
 * "PS_REDUCE" and the light buffer. Both entry points share applyPass, which uses alpha blending
 * and the light buffer at b0, and each adds its own samplers.
 */
#include "effects/post_light_effect.h"

#include "effects/effect_builder.h"
#include "effects/effect_pipeline.h"
#include "effects/vertex_layouts.h"

namespace glowmere {

void PostLightEffect::create(const DrawContext& context, int32_t& result) {
  draw = context;
  EffectBuilder build(draw, "PostLight.fx", result);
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

// No output or resources are bound here, so the frame must bind the target and the light's inputs
// first.
void PostLightEffect::applyPass(gfx::PixelShader* pixel) {
  setBlendState(draw, draw.frame->alphaBlend);
  beginPipeline(draw, gfx::PrimitiveTopology::TriangleList);
  draw.context().iaSetInputLayout(layout);
  draw.context().gsSetShader(nullptr);
  draw.context().vsSetShader(vertexShader);
  draw.context().psSetShader(pixel);
  draw.context().psSetConstantBuffers(0, 1, &lightBuffer.buffer);
}

// Only s1 is set here, so s0 keeps whatever sampler an earlier effect bound.
void PostLightEffect::applyReduce() {
  applyPass(reducePixelShader);
  draw.context().psSetSamplers(1, 1, &draw.frame->linearWrapSampler);
}

void PostLightEffect::apply() {
  applyPass(pixelShader);
  // Point clamp goes to s0 and linear wrap to s1. Binding both in one call replaces whatever
  // samplers earlier effects left in those two slots.
  gfx::SamplerState* const samplers[2] = {draw.frame->pointClampSampler, draw.frame->linearWrapSampler};
  draw.context().psSetSamplers(0, 2, samplers);
}

}  // namespace glowmere
