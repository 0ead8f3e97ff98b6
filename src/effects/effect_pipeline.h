#pragma once

#include "gpu/draw_context.h"
#include "gpu/gpu_mesh.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/states.h"

namespace glowmere {

// Small binding steps that the effects' apply operations share. All act on the draw context's immediate context.

// Sets the primitive topology and empties the hull and domain stages.
void beginPipeline(const DrawContext& draw, gfx::PrimitiveTopology topology);
// Binds a blend state with blend factor (1, 1, 1, 1) and every sample enabled.
void setBlendState(const DrawContext& draw, gfx::BlendState* state);
// linearWrapSampler at s0 and pointClampSampler at s1 of the pixel stage.
void bindPixelSamplers(const DrawContext& draw);

// The pixel shader a geometry effect draws with: the positions-only one while a view draws scene
// target 2 alone and the file offers one, else the full one.
inline gfx::PixelShader* pixelShaderFor(bool positionsOnly, gfx::PixelShader* full, gfx::PixelShader* positions) {
  return positionsOnly && positions != nullptr ? positions : full;
}
// Sets the viewport, no rasterizer state, one render target without depth, and no depth-stencil
// state with stencil reference 1: the output of a full-screen pass.
void bindFullScreenOutput(const DrawContext& draw, const gfx::Viewport* viewport, gfx::RenderTargetView* target);
// Binds the mesh's vertex buffer at slot 0 and its 16-bit index buffer, draws all its indices and
// adds their count to the frame's index count.
void drawIndexedMesh(const DrawContext& draw, const GpuMesh& mesh);

}  // namespace glowmere
