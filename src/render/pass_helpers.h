#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/gfx/device_context.h"

namespace glowmere {

struct RenderTarget;

// Draws quadMesh, the full-screen quad, with the state bound, and counts its six indices.
void drawScreenQuad();
// Binds the targets' shader views to consecutive pixel-shader slots from `firstSlot`; a missing
// target binds nothing.
void bindPixelTextures(uint32_t firstSlot, std::initializer_list<const RenderTarget*> targets);
// One render target, no depth, the viewport given, default rasterizer and depth states.
void bindSingleTarget(gfx::RenderTargetView* target, const gfx::Viewport* viewport, uint32_t stencilRef);
// Clears a target to opaque black.
void clearToBlack(gfx::RenderTargetView* target);

}  // namespace glowmere
