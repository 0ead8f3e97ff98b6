#include "effects/effect_pipeline.h"

#include "core/globals.h"
#include "gpu/device_globals.h"
#include "gpu/frame_resources.h"

namespace glowmere {

void beginPipeline(gfx::PrimitiveTopology topology) {
  immediateContext->iaSetPrimitiveTopology(topology);
  immediateContext->hsSetShader(nullptr);
  immediateContext->dsSetShader(nullptr);
}

void setBlendState(gfx::BlendState* state) {
  static constexpr float blendFactor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  immediateContext->omSetBlendState(state, blendFactor, 0xFFFFFFFFu);
}

void bindPixelSamplers() {
  gfx::SamplerState* const samplers[2] = {linearWrapSampler, pointClampSampler};
  immediateContext->psSetSamplers(0, 2, samplers);
}

void bindFullScreenOutput(const gfx::Viewport* viewport, gfx::RenderTargetView* target) {
  immediateContext->rsSetViewports(1, viewport);
  immediateContext->rsSetState(nullptr);
  immediateContext->omSetRenderTargets(1, &target, nullptr);
  immediateContext->omSetDepthStencilState(nullptr, 1);
}

void drawIndexedMesh(const GpuMesh& mesh) {
  const auto stride = static_cast<uint32_t>(mesh.vertexStride);
  const auto offset = static_cast<uint32_t>(mesh.vertexOffset);
  gfx::Buffer* vertexBuffer = mesh.vertexBuffer;
  immediateContext->iaSetVertexBuffers(0, 1, &vertexBuffer, &stride, &offset);
  immediateContext->iaSetIndexBuffer(mesh.indexBuffer, gfx::Format::R16_UINT, 0);
  immediateContext->drawIndexed(static_cast<uint32_t>(mesh.indexCount), 0, 0);
  frameIndexCount += static_cast<uint32_t>(mesh.indexCount);
}

}  // namespace glowmere
