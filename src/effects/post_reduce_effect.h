#pragma once

#include <cstdint>

#include "gpu/draw_context.h"
#include "platform/gfx/shaders.h"
#include "platform/gfx/views.h"

namespace glowmere {

// The main view's scene targets reduced to half size in one pass with three outputs (glow,
// positions, normals), "PostReduce.fx".
class PostReduceEffect {
 public:
  void create(const DrawContext& context, int32_t& result);
  void release();

  // Clears the three targets to (0, 0, 0, 1) and binds them as render targets 0, 1 and 2 without
  // depth, with halfViewport, no rasterizer state and no depth-stencil state.
  void beginTargets(gfx::RenderTargetView* target0, gfx::RenderTargetView* target1, gfx::RenderTargetView* target2);
  void apply();

  gfx::VertexShader* vertexShader = nullptr;
  gfx::PixelShader* pixelShader = nullptr;
  gfx::InputLayout* layout = nullptr;  // QuadVertex
  // The renderer's device and frame objects this effect draws with, as given to create.
  DrawContext draw;
};

}  // namespace glowmere
