#pragma once

#include "gpu/draw_context.h"
#include "platform/gfx/resources.h"
#include "platform/gfx/shaders.h"

namespace glowmere {

// The binding of a light-accumulation pass (spot or point light with its shadow): additive blend,
// triangle list, the light buffer at b0 of the vertex and pixel stages, linearWrapSampler,
// pointClampSampler and linearBorderSampler at s0, s1, s2. Targets, viewport and depth-stencil
// state are the frame's.
void applyShadowLightPass(const DrawContext& draw, gfx::VertexShader* vertexShader, gfx::PixelShader* pixelShader,
                          gfx::Buffer* lightBuffer, gfx::InputLayout* layout);

}  // namespace glowmere
