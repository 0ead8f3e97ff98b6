#pragma once

#include <cstdint>

#include "effects/constant_buffer.h"
#include "gpu/draw_context.h"
#include "gpu/render_target.h"
#include "platform/gfx/shaders.h"
#include "platform/gfx/views.h"
#include "platform/math/matrix.h"

namespace glowmere {

// b0 of the vertex stage: the main camera.
struct AmbientGlowConstants {
  math::Matrix view;
  math::Vec4 fieldOfView;  // radians, in all four components
};
static_assert(sizeof(AmbientGlowConstants) == 80);

// The ambient term of the main view, "PostAmbientGlow.fx": "PS" computes an ambient-occlusion
// glow at half size with the help of a random texture; "ApplyPS" adds the composite onto the
// light target. The frame writes cameraBuffer's mirror and uploads it before applyGlow.
class PostAmbientGlowEffect {
 public:
  // Shaders and layout, the buffer, then the random texture "textures/ssaoRndTex.png", whose
  // loading failure is the result (no message box).
  void create(const DrawContext& context, int32_t& result);
  // The random texture first, then the shaders, the buffer and the layout.
  void release();

  void applyGlow(gfx::RenderTargetView* target);
  void applyResult();

  gfx::VertexShader* vertexShader = nullptr;
  gfx::PixelShader* pixelShader = nullptr;       // "PS"
  gfx::PixelShader* applyPixelShader = nullptr;  // "ApplyPS"
  gfx::InputLayout* layout = nullptr;            // QuadVertex
  ConstantBuffer<AmbientGlowConstants> cameraBuffer;
  RenderTarget* randomTexture = nullptr;  // owned
  // The renderer's device and frame objects this effect draws with, as given to create.
  DrawContext draw;
};

}  // namespace glowmere
