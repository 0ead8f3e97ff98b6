/*
 * Tone-maps the light image into the back buffer in two phases. buildReduceChain makes a list of
 * single-channel float targets, each a third of the one before. reduce draws the quad into each
 * level in turn: level 0 reads the source with "FirstReducePS", and each later level reads the
 * level before it with "ReducePS". apply then binds the last level as t1 of both stages for
 * "ApplyVS" and "ApplyPS". The chain is rebuilt when the size changes, and reduce runs before
 * apply so the average is current.
 */
#include "effects/post_tone_effect.h"

#include <cmath>

#include "effects/effect_builder.h"
#include "effects/effect_pipeline.h"
#include "effects/vertex_layouts.h"
#include "gpu/gpu_objects.h"

namespace glowmere {

namespace {

constexpr float clearColour[4] = {0.0f, 0.0f, 0.0f, 1.0f};

// A third of a size, rounded up, computed in single precision.
uint32_t thirdRoundedUp(uint32_t size) {
  return static_cast<uint32_t>(std::ceil(static_cast<float>(size) / 3.0f));
}

}  // namespace

void PostToneEffect::create(const DrawContext& context, int32_t& result) {
  draw = context;
  EffectBuilder build(draw, "PostTone.fx", result);
  build.vertexShader("VS", vertexShader, quadVertexElements, layout);
  build.vertexShader("ApplyVS", applyVertexShader, quadVertexElements, applyLayout);
  build.pixelShader("ReducePS", reducePixelShader);
  build.pixelShader("ApplyPS", applyPixelShader);
  build.pixelShader("FirstReducePS", firstReducePixelShader);
}

void PostToneEffect::release() {
  gfx::safeRelease(vertexShader);
  gfx::safeRelease(applyVertexShader);
  gfx::safeRelease(reducePixelShader);
  gfx::safeRelease(applyPixelShader);
  gfx::safeRelease(firstReducePixelShader);
  gfx::safeRelease(layout);
  gfx::safeRelease(applyLayout);
  // The chain's targets belong to this effect, so release frees them along with the shaders.
  destroyReduceChain();
}

void PostToneEffect::destroyReduceChain() {
  for (ReduceLevel& level : reduceChain) {
    destroyRenderTarget(level.target);
    level.target = nullptr;
  }
  // This leaves an empty chain, which reduce skips and apply binds as a null average.
  reduceChain.clear();
}

void PostToneEffect::buildReduceChain(uint32_t width, uint32_t height) {
  destroyReduceChain();
  uint32_t w = width;
  uint32_t h = height;
  // Both axes shrink together until both reach 1; an axis already at 1 stays 1 because ceil(1/3) =
  // 1. For example, 1920 x 1080 gives 640x360, 214x120, 72x40, 24x14, 8x5, 3x2 and 1x1, which is
  // seven levels.
  while (w > 1 || h > 1) {
    w = thirdRoundedUp(w);
    h = thirdRoundedUp(h);
    ReduceLevel level;
    // A failed level is kept with the views it got; the passes bind them as they are.
    level.target = createRenderTarget(*draw.gpu->device, RT_SHADER_RESOURCE | RT_RENDER_TARGET, w, h,
                                      gfx::Format::R32_FLOAT, nullptr);
    level.viewport = fullViewportOf(w, h);
    reduceChain.push_back(level);
  }
}

void PostToneEffect::drawQuad() { drawIndexedMesh(draw, *draw.frame->quadMesh); }

void PostToneEffect::bindReduceLevel(const ReduceLevel& level, gfx::PixelShader* pixel) {
  draw.context().clearRenderTargetView(level.target->targetView, clearColour);
  draw.context().rsSetViewports(1, &level.viewport);
  draw.context().omSetRenderTargets(1, &level.target->targetView, nullptr);
  draw.context().vsSetShader(vertexShader);
  draw.context().psSetShader(pixel);
  bindPixelSamplers(draw);
}

void PostToneEffect::reduce(gfx::ShaderResourceView* source) {
  // With no levels there is nowhere to draw, so the state is left untouched.
  if (reduceChain.empty()) return;
  draw.context().rsSetState(nullptr);
  draw.context().omSetDepthStencilState(nullptr, 1);
  setBlendState(draw, draw.frame->opaqueBlend);
  beginPipeline(draw, gfx::PrimitiveTopology::TriangleList);
  draw.context().gsSetShader(nullptr);

  // Level 0 reads the source at t0. Later levels read t1, so t0 stays bound to source for the
  // whole loop.
  bindReduceLevel(reduceChain[0], firstReducePixelShader);
  draw.context().psSetShaderResources(0, 1, &source);
  draw.context().iaSetInputLayout(layout);
  drawQuad();

  for (std::size_t i = 1; i < reduceChain.size(); ++i) {
    bindReduceLevel(reduceChain[i], reducePixelShader);
    // Level i reads level i - 1, which the previous draw has just filled, so the levels must be
    // drawn in order from 0.
    draw.context().psSetShaderResources(1, 1, &reduceChain[i - 1].target->shaderView);
    draw.context().iaSetInputLayout(layout);
    drawQuad();
  }
}

void PostToneEffect::apply() {
  // The last level is the 1 x 1 result. When the chain is empty, average is null.
  gfx::ShaderResourceView* average = reduceChain.empty() ? nullptr : reduceChain.back().target->shaderView;
  // s0 is linear wrap and s1 is point clamp, bound the same way to both stages.
  gfx::SamplerState* const samplers[2] = {draw.frame->linearWrapSampler, draw.frame->pointClampSampler};
  bindFullScreenOutput(draw, &draw.gpu->screenViewport, draw.gpu->backBufferView);
  setBlendState(draw, draw.frame->opaqueBlend);
  beginPipeline(draw, gfx::PrimitiveTopology::TriangleList);
  draw.context().gsSetShader(nullptr);

  draw.context().vsSetShader(applyVertexShader);
  draw.context().vsSetSamplers(0, 2, samplers);
  // The vertex stage gets the average at t1 as well, the same slot the pixel stage uses.
  draw.context().vsSetShaderResources(1, 1, &average);

  draw.context().psSetShader(applyPixelShader);
  draw.context().psSetSamplers(0, 2, samplers);
  draw.context().psSetShaderResources(1, 1, &average);

  draw.context().iaSetInputLayout(applyLayout);
}

}  // namespace glowmere
