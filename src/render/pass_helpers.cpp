#include "render/pass_helpers.h"

#include "core/globals.h"
#include "gpu/device_globals.h"
#include "gpu/frame_resources.h"
#include "gpu/render_target.h"

namespace glowmere {

void drawScreenQuad() {
  gfx::DeviceContext& context = *immediateContext;
  const auto stride = static_cast<uint32_t>(quadMesh->vertexStride);
  const uint32_t offset = 0;
  context.iaSetVertexBuffers(0, 1, &quadMesh->vertexBuffer, &stride, &offset);
  context.iaSetIndexBuffer(quadMesh->indexBuffer, gfx::Format::R16_UINT, 0);
  context.drawIndexed(6, 0, 0);
  frameIndexCount += 6;
}

void bindPixelTextures(uint32_t firstSlot, std::initializer_list<const RenderTarget*> targets) {
  uint32_t slot = firstSlot;
  for (const RenderTarget* target : targets) {
    gfx::ShaderResourceView* view = target != nullptr ? target->shaderView : nullptr;
    immediateContext->psSetShaderResources(slot++, 1, &view);
  }
}

void bindSingleTarget(gfx::RenderTargetView* target, const gfx::Viewport* viewport, uint32_t stencilRef) {
  gfx::DeviceContext& context = *immediateContext;
  context.rsSetViewports(1, viewport);
  context.rsSetState(nullptr);
  context.omSetRenderTargets(1, &target, nullptr);
  context.omSetDepthStencilState(nullptr, stencilRef);
}

void clearToBlack(gfx::RenderTargetView* target) {
  static constexpr float opaqueBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  immediateContext->clearRenderTargetView(target, opaqueBlack);
}

}  // namespace glowmere
