/*
 * Runs the ambient-occlusion glow of the main view. create builds the shared quad vertex shader,
 * two pixel shaders, the camera buffer and a random texture. applyGlow then binds the half-size
 * pass into a given target. Afterwards applyResult swaps in "ApplyPS" with additive blending and
 * keeps whatever output the frame has bound.
 */
#include "effects/post_ambient_glow_effect.h"

#include "effects/effect_builder.h"
#include "effects/effect_pipeline.h"
#include "effects/vertex_layouts.h"
#include "formats/program_data.h"

namespace glowmere {

void PostAmbientGlowEffect::create(const DrawContext& context, int32_t& result) {
  draw = context;
  EffectBuilder build(draw, "PostAmbientGlow.fx", result);
  build.vertexShader("VS", vertexShader, quadVertexElements, layout);
  build.pixelShader("PS", pixelShader);
  build.pixelShader("ApplyPS", applyPixelShader);
  build.constantBuffer(cameraBuffer);
  // The texture is loaded only when every shader and the buffer were built.
  if (!build.ok()) return;
  int32_t outcome = 0;
  randomTexture = loadTexture(dataFilePath("textures/ssaoRndTex.png").c_str(), &outcome);
  // The loader's outcome becomes the build result, so a missing texture fails create like a shader
  // would.
  build.record(outcome);
}

void PostAmbientGlowEffect::release() {
  destroyRenderTarget(randomTexture);
  // The pointer is cleared so that the slot no longer refers to the destroyed target.
  randomTexture = nullptr;
  gfx::safeRelease(vertexShader);
  gfx::safeRelease(pixelShader);
  gfx::safeRelease(applyPixelShader);
  cameraBuffer.release();
  gfx::safeRelease(layout);
}

void PostAmbientGlowEffect::applyGlow(gfx::RenderTargetView* target) {
  // The output is half the view size, so later passes must sample this result scaled up.
  bindFullScreenOutput(draw, draw.frame->halfViewport, target);
  setBlendState(draw, draw.frame->opaqueBlend);
  beginPipeline(draw, gfx::PrimitiveTopology::TriangleList);
  draw.context().gsSetShader(nullptr);
  draw.context().vsSetShader(vertexShader);
  draw.context().vsSetConstantBuffers(0, 1, &cameraBuffer.buffer);
  draw.context().psSetShader(pixelShader);
  bindPixelSamplers(draw);
  draw.context().iaSetInputLayout(layout);
  // The random texture goes to t5. It is dereferenced here, so applyGlow needs a create that
  // succeeded.
  draw.context().psSetShaderResources(5, 1, &randomTexture->shaderView);
}

// No output, viewport or constant buffer is bound here. The frame binds the light target and the
// glow inputs before drawing.
void PostAmbientGlowEffect::applyResult() {
  setBlendState(draw, draw.frame->additiveBlend);
  beginPipeline(draw, gfx::PrimitiveTopology::TriangleList);
  draw.context().gsSetShader(nullptr);
  draw.context().vsSetShader(vertexShader);
  draw.context().psSetShader(applyPixelShader);
  bindPixelSamplers(draw);
  draw.context().iaSetInputLayout(layout);
}

}  // namespace glowmere
