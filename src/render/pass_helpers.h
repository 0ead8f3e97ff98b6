#pragma once

#include <cstdint>
#include <initializer_list>

#include "gpu/draw_context.h"
#include "platform/gfx/device_context.h"

namespace glowmere {

struct RenderTarget;

// Draws the frame's full-screen quad with the state bound, and counts its six indices.
void drawScreenQuad(const DrawContext& draw);
// Binds the targets' shader views to consecutive pixel-shader slots from `firstSlot`; a missing
// target binds nothing.
void bindPixelTextures(gfx::DeviceContext& context, uint32_t firstSlot,
                       std::initializer_list<const RenderTarget*> targets);
// One render target, no depth, the viewport given, default rasterizer and depth states.
void bindSingleTarget(gfx::DeviceContext& context, gfx::RenderTargetView* target, const gfx::Viewport* viewport,
                      uint32_t stencilRef);
// Clears a target to opaque black.
void clearToBlack(gfx::DeviceContext& context, gfx::RenderTargetView* target);

}  // namespace glowmere
