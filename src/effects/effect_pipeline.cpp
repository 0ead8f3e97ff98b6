/*
 * Binds pipeline state that several effects share before they draw, all on the draw context's
 * immediate context. Each function sets only the stages and states it names and leaves everything
 * else as the caller left it.
 */
#include "effects/effect_pipeline.h"

namespace glowmere {

void beginPipeline(const DrawContext& draw, gfx::PrimitiveTopology topology) {
  gfx::DeviceContext& context = draw.context();
  context.iaSetPrimitiveTopology(topology);
  context.hsSetShader(nullptr);
  context.dsSetShader(nullptr);
}

void setBlendState(const DrawContext& draw, gfx::BlendState* state) {
  static constexpr float blendFactor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  draw.context().omSetBlendState(state, blendFactor, 0xFFFFFFFFu);
}

void bindPixelSamplers(const DrawContext& draw) {
  gfx::SamplerState* const samplers[2] = {draw.frame->linearWrapSampler, draw.frame->pointClampSampler};
  draw.context().psSetSamplers(0, 2, samplers);
}

void bindFullScreenOutput(const DrawContext& draw, const gfx::Viewport* viewport, gfx::RenderTargetView* target) {
  gfx::DeviceContext& context = draw.context();
  context.rsSetViewports(1, viewport);
  context.rsSetState(nullptr);
  context.omSetRenderTargets(1, &target, nullptr);
  context.omSetDepthStencilState(nullptr, 1);
}

void drawIndexedMesh(const DrawContext& draw, const GpuMesh& mesh) {
  gfx::DeviceContext& context = draw.context();
  const auto stride = static_cast<uint32_t>(mesh.vertexStride);
  const auto offset = static_cast<uint32_t>(mesh.vertexOffset);
  gfx::Buffer* vertexBuffer = mesh.vertexBuffer;
  context.iaSetVertexBuffers(0, 1, &vertexBuffer, &stride, &offset);
  // Indices are 16-bit, so a mesh drawn here can address at most 65536 vertices.
  context.iaSetIndexBuffer(mesh.indexBuffer, gfx::Format::R16_UINT, 0);
  // The draw starts at index 0 with base vertex 0, so the byte offset set on the vertex buffer is
  // the only offset applied.
  context.drawIndexed(static_cast<uint32_t>(mesh.indexCount), 0, 0);
  draw.countIndices(static_cast<uint32_t>(mesh.indexCount));
}

}  // namespace glowmere
