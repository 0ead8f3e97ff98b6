#include "effects/post_tone_effect.h"

#include <cmath>

#include "core/globals.h"
#include "effects/effect_builder.h"
#include "effects/effect_pipeline.h"
#include "effects/vertex_layouts.h"
#include "gpu/device_globals.h"
#include "gpu/frame_resources.h"

namespace glowmere {

namespace {

constexpr float clearColour[4] = {0.0f, 0.0f, 0.0f, 1.0f};

// A third of a size, rounded up, computed in single precision.
uint32_t thirdRoundedUp(uint32_t size) {
  return static_cast<uint32_t>(std::ceil(static_cast<float>(size) / 3.0f));
}

}  // namespace

void PostToneEffect::create(int32_t& result) {
  EffectBuilder build("PostTone.fx", result);
  build.vertexShader("VS", vertexShader, quadVertexElements, layout);
  build.vertexShader("ApplyVS", applyVertexShader, quadVertexElements, applyLayout);
  build.pixelShader("ReducePS", reducePixelShader);
  build.pixelShader("ApplyPS", applyPixelShader);
  build.pixelShader("FirstReducePS", firstReducePixelShader);
  if (!build.ok()) return;
  buildReduceChain(clientWidth, clientHeight);
}

void PostToneEffect::release() {
  gfx::safeRelease(vertexShader);
  gfx::safeRelease(applyVertexShader);
  gfx::safeRelease(reducePixelShader);
  gfx::safeRelease(applyPixelShader);
  gfx::safeRelease(firstReducePixelShader);
  gfx::safeRelease(layout);
  gfx::safeRelease(applyLayout);
  destroyReduceChain();
}

void PostToneEffect::destroyReduceChain() {
  for (ReduceLevel& level : reduceChain) {
    destroyRenderTarget(level.target);
    level.target = nullptr;
  }
  reduceChain.clear();
}

void PostToneEffect::buildReduceChain(uint32_t width, uint32_t height) {
  destroyReduceChain();
  uint32_t w = width;
  uint32_t h = height;
  while (w > 1 || h > 1) {
    w = thirdRoundedUp(w);
    h = thirdRoundedUp(h);
    ReduceLevel level;
    // A failed level is kept with the views it got; the passes bind them as they are.
    level.target = createRenderTarget(RT_SHADER_RESOURCE | RT_RENDER_TARGET, w, h, gfx::Format::R32_FLOAT, nullptr);
    level.viewport = gfx::Viewport{0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h), 0.0f, 1.0f};
    reduceChain.push_back(level);
  }
}

void PostToneEffect::drawQuad() { drawIndexedMesh(*quadMesh); }

void PostToneEffect::bindReduceLevel(const ReduceLevel& level, gfx::PixelShader* pixel) {
  immediateContext->clearRenderTargetView(level.target->targetView, clearColour);
  immediateContext->rsSetViewports(1, &level.viewport);
  immediateContext->omSetRenderTargets(1, &level.target->targetView, nullptr);
  immediateContext->vsSetShader(vertexShader);
  immediateContext->psSetShader(pixel);
  bindPixelSamplers();
}

void PostToneEffect::reduce(gfx::ShaderResourceView* source) {
  if (reduceChain.empty()) return;
  immediateContext->rsSetState(nullptr);
  immediateContext->omSetDepthStencilState(nullptr, 1);
  setBlendState(opaqueBlend);
  beginPipeline(gfx::PrimitiveTopology::TriangleList);
  immediateContext->gsSetShader(nullptr);

  bindReduceLevel(reduceChain[0], firstReducePixelShader);
  immediateContext->psSetShaderResources(0, 1, &source);
  immediateContext->iaSetInputLayout(layout);
  drawQuad();

  for (std::size_t i = 1; i < reduceChain.size(); ++i) {
    bindReduceLevel(reduceChain[i], reducePixelShader);
    immediateContext->psSetShaderResources(1, 1, &reduceChain[i - 1].target->shaderView);
    immediateContext->iaSetInputLayout(layout);
    drawQuad();
  }
}

void PostToneEffect::apply() {
  gfx::ShaderResourceView* average = reduceChain.empty() ? nullptr : reduceChain.back().target->shaderView;
  gfx::SamplerState* const samplers[2] = {linearWrapSampler, pointClampSampler};
  bindFullScreenOutput(&screenViewport, backBufferView);
  setBlendState(opaqueBlend);
  beginPipeline(gfx::PrimitiveTopology::TriangleList);
  immediateContext->gsSetShader(nullptr);

  immediateContext->vsSetShader(applyVertexShader);
  immediateContext->vsSetSamplers(0, 2, samplers);
  immediateContext->vsSetShaderResources(1, 1, &average);

  immediateContext->psSetShader(applyPixelShader);
  immediateContext->psSetSamplers(0, 2, samplers);
  immediateContext->psSetShaderResources(1, 1, &average);

  immediateContext->iaSetInputLayout(applyLayout);
}

}  // namespace glowmere
