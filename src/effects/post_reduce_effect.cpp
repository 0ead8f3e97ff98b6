#include "effects/post_reduce_effect.h"

#include "effects/effect_builder.h"
#include "effects/effect_pipeline.h"
#include "effects/vertex_layouts.h"
#include "gpu/device_globals.h"
#include "gpu/frame_resources.h"

namespace glowmere {

void PostReduceEffect::create(int32_t& result) {
  EffectBuilder build("PostReduce.fx", result);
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
  for (gfx::RenderTargetView* target : targets) immediateContext->clearRenderTargetView(target, clearColour);
  immediateContext->rsSetViewports(1, halfViewport);
  immediateContext->rsSetState(nullptr);
  immediateContext->omSetRenderTargets(3, targets, nullptr);
  immediateContext->omSetDepthStencilState(nullptr, 1);
}

void PostReduceEffect::apply() {
  setBlendState(opaqueBlend);
  beginPipeline(gfx::PrimitiveTopology::TriangleList);
  immediateContext->iaSetInputLayout(layout);
  immediateContext->gsSetShader(nullptr);
  immediateContext->vsSetShader(vertexShader);
  immediateContext->psSetShader(pixelShader);
  bindPixelSamplers();
}

}  // namespace glowmere
