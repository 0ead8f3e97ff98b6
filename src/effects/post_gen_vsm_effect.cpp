/*
 * Builds a spot light's variance shadow map in two passes from "PostGenVSM.fx". Both passes share
 * the quad vertex shader and the light position at the pixel stage's b0, and differ only in pixel
 * shader. applyFirst must precede applySecond, because the second pass reads the first one's
 * result.
 */
#include "effects/post_gen_vsm_effect.h"

#include "effects/effect_builder.h"
#include "effects/effect_pipeline.h"
#include "effects/vertex_layouts.h"

namespace glowmere {

void PostGenVSMEffect::create(const DrawContext& context, int32_t& result) {
  draw = context;
  EffectBuilder build(draw, "PostGenVSM.fx", result);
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

// Additive blending means the frame must clear each target before its pass. This call binds no
// render target or shader resources; the frame supplies those.
void PostGenVSMEffect::applyPass(gfx::PixelShader* pixel) {
  setBlendState(draw, draw.frame->additiveBlend);
  beginPipeline(draw, gfx::PrimitiveTopology::TriangleList);
  draw.context().gsSetShader(nullptr);
  draw.context().vsSetShader(vertexShader);
  draw.context().psSetShader(pixel);
  draw.context().psSetConstantBuffers(0, 1, &lightBuffer.buffer);
  bindPixelSamplers(draw);
  draw.context().iaSetInputLayout(layout);
}

}  // namespace glowmere
