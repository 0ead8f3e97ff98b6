/*
 * Sets up the half-size scene reduce pass of "PostReduce.fx". create compiles the quad vertex
 * shader with its QuadVertex layout and the pixel shader. beginTargets clears the three outputs
 * and binds them with the half viewport. apply binds opaque blending, the triangle-list pipeline,
 * the shaders and the pixel samplers. The two calls set separate state, and neither of them issues
 * a draw.
 */
#include "effects/post_reduce_effect.h"

#include "effects/effect_builder.h"
#include "effects/effect_pipeline.h"
#include "effects/vertex_layouts.h"

namespace glowmere {

void PostReduceEffect::create(const DrawContext& context, int32_t& result) {
  draw = context;
  EffectBuilder build(draw, "PostReduce.fx", result);
  build.vertexShader("VS", vertexShader, quadVertexElements, layout);
  build.pixelShader("PS", pixelShader);
}

void PostReduceEffect::release() {
  gfx::safeRelease(vertexShader);
  gfx::safeRelease(pixelShader);
  gfx::safeRelease(layout);
}

void PostReduceEffect::beginTargets(gfx::RenderTargetView* target0, gfx::RenderTargetView* target1,
                                    gfx::RenderTargetView* target2) {
  static constexpr float clearColour[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  gfx::RenderTargetView* const targets[3] = {target0, target1, target2};
  // All three targets are cleared before any is bound, so each output starts at opaque black.
  for (gfx::RenderTargetView* target : targets) draw.context().clearRenderTargetView(target, clearColour);
  draw.context().rsSetViewports(1, draw.frame->halfViewport);
  draw.context().rsSetState(nullptr);
  draw.context().omSetRenderTargets(3, targets, nullptr);
  draw.context().omSetDepthStencilState(nullptr, 1);
}

void PostReduceEffect::apply() {
  setBlendState(draw, draw.frame->opaqueBlend);
  beginPipeline(draw, gfx::PrimitiveTopology::TriangleList);
  draw.context().iaSetInputLayout(layout);
  draw.context().gsSetShader(nullptr);
  draw.context().vsSetShader(vertexShader);
  draw.context().psSetShader(pixelShader);
  bindPixelSamplers(draw);
}

}  // namespace glowmere
