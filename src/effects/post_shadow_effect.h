#pragma once

#include <cstdint>

#include "effects/constant_buffer.h"
#include "gpu/draw_context.h"
#include "platform/gfx/shaders.h"
#include "platform/math/color.h"
#include "platform/math/matrix.h"

namespace glowmere {

// b0 of the vertex and pixel stages.
struct SpotLightConstants {
  math::Matrix lightView;
  math::Matrix lightProjection;
  math::Vec4 lightPosition;  // w = 1
  math::Color lightColour;
  math::Vec4 cameraPosition;  // the main camera, w = 1
};
static_assert(sizeof(SpotLightConstants) == 176);

// Adds one spot light with its variance shadow map to the main view's light target,
// "PostShadow.fx".
class PostShadowEffect {
 public:
  void create(const DrawContext& context, int32_t& result);
  void release();

  // Uploads the light buffer.
  void setLight(const math::Matrix& lightView, const math::Matrix& lightProjection, const math::Vec3& lightPosition,
                const math::Color& lightColour, const math::Vec3& cameraPosition);
  void apply();

  gfx::VertexShader* vertexShader = nullptr;
  gfx::PixelShader* pixelShader = nullptr;
  gfx::InputLayout* layout = nullptr;  // QuadVertex
  ConstantBuffer<SpotLightConstants> lightBuffer;
  // The renderer's device and frame objects this effect draws with, as given to create.
  DrawContext draw;
};

}  // namespace glowmere
