#pragma once

#include <cstdint>

#include "effects/constant_buffer.h"
#include "gpu/draw_context.h"
#include "platform/gfx/shaders.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace glowmere {

// b0 of the vertex and pixel stages.
struct PointLightConstants {
  math::Vec4 lightPosition;  // w = 1
  math::Color lightColour;
  math::Vec4 cameraPosition;  // the main camera, w = 1
};
static_assert(sizeof(PointLightConstants) == 48);

// Adds one point light with its variance shadow cube to the main view's light target,
// "PostShadowCM.fx". The frame writes lightBuffer's mirror and uploads it before apply; right
// after construction it holds (0, 0, 0, 1) and zeros.
class PostShadowCMEffect {
 public:
  void create(const DrawContext& context, int32_t& result);
  void release();

  void apply();

  gfx::VertexShader* vertexShader = nullptr;
  gfx::PixelShader* pixelShader = nullptr;
  gfx::InputLayout* layout = nullptr;  // QuadVertex
  ConstantBuffer<PointLightConstants> lightBuffer;
  // The renderer's device and frame objects this effect draws with, as given to create.
  DrawContext draw;
};

}  // namespace glowmere
