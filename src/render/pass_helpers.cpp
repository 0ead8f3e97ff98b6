/*
 * Shared pass helpers: drawing the frame's full-screen quad, binding render targets' shader views
 * to pixel-shader slots, binding one colour target with no depth view, and clearing a target to
 * opaque black.
 */
#include "render/pass_helpers.h"

#include "effects/effect_pipeline.h"
#include "gpu/render_target.h"

namespace glowmere {

void drawScreenQuad(const DrawContext& draw) { drawIndexedMesh(draw, *draw.frame->quadMesh); }

void bindPixelTextures(gfx::DeviceContext& context, uint32_t firstSlot,
                       std::initializer_list<const RenderTarget*> targets) {
  uint32_t slot = firstSlot;
  for (const RenderTarget* target : targets) {
    // A null target still takes its slot, binding a null view there, so the targets after it keep
    // the slots their order gives them.
    gfx::ShaderResourceView* view = target != nullptr ? target->shaderView : nullptr;
    context.psSetShaderResources(slot++, 1, &view);
  }
}

void bindSingleTarget(gfx::DeviceContext& context, gfx::RenderTargetView* target, const gfx::Viewport* viewport,
                      uint32_t stencilRef) {
  context.rsSetViewports(1, viewport);
  context.rsSetState(nullptr);
  // No depth view is bound, so passes that use this draw without depth testing against any target.
  context.omSetRenderTargets(1, &target, nullptr);
  context.omSetDepthStencilState(nullptr, stencilRef);
}

void clearToBlack(gfx::DeviceContext& context, gfx::RenderTargetView* target) {
  static constexpr float opaqueBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  context.clearRenderTargetView(target, opaqueBlack);
}

}  // namespace glowmere
