#pragma once

#include <cstdint>

#include "effects/constant_buffer.h"
#include "gpu/draw_context.h"
#include "platform/gfx/shaders.h"
#include "platform/math/vector.h"

namespace glowmere {

// b0, as the shader file lays it out. Nothing writes or uploads it.
struct LpvInjectColorConstants {
  math::Vec4 volumeOrigin;
  math::Vec4 volumeSize;
  math::Vec4 sourceSize;
};
static_assert(sizeof(LpvInjectColorConstants) == 48);

// Injects the light a reflective shadow map reflects into a light propagation volume,
// "LpvInjectColor.fx". Its vertex shader takes no vertex buffer, so it has no input layout.
// Built at start-up and released at teardown; no frame pass applies it.
class LpvInjectColorEffect {
 public:
  void create(const DrawContext& context, int32_t& result);
  void release();

  gfx::VertexShader* vertexShader = nullptr;
  gfx::GeometryShader* geometryShader = nullptr;
  gfx::PixelShader* pixelShader = nullptr;
  ConstantBuffer<LpvInjectColorConstants> constantBuffer;
  // The renderer's device and frame objects this effect draws with, as given to create.
  DrawContext draw;
};

}  // namespace glowmere
