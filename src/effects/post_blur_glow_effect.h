#pragma once

#include <cstdint>

#include "gpu/draw_context.h"
#include "platform/gfx/shaders.h"
#include "platform/gfx/views.h"

namespace glowmere {

// The half-size glow image blurred along one axis per pass with the kernel texture
// (gaussKernelTexture at t1), "PostBlurGlow.fx". The frame binds the image to blur at t0.
class PostBlurGlowEffect {
 public:
  void create(const DrawContext& context, int32_t& result);
  void release();

  // Bind the horizontal or the vertical pass into target, with halfViewport.
  void applyHorizontal(gfx::RenderTargetView* target);
  void applyVertical(gfx::RenderTargetView* target);

  gfx::VertexShader* vertexShader = nullptr;
  gfx::PixelShader* horizontalPixelShader = nullptr;  // "HorizontalPS"
  gfx::PixelShader* verticalPixelShader = nullptr;    // "VerticalPS"
  gfx::InputLayout* layout = nullptr;                 // QuadVertex

  // The renderer's device and frame objects this effect draws with, as given to create.
  DrawContext draw;

 private:
  void applyPass(gfx::RenderTargetView* target, gfx::PixelShader* pixel);
};

}  // namespace glowmere
