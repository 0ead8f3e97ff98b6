#pragma once

#include <cstdint>

#include "effects/constant_buffer.h"
#include "gpu/draw_context.h"
#include "platform/gfx/shaders.h"
#include "platform/math/vector.h"

namespace glowmere {

// b0, as the shader file lays it out. Nothing writes or uploads it.
struct LpvInjectGeomConstants {
  math::Vec4 volumeOrigin;
  math::Vec4 volumeSize;
  math::Vec4 sourceSize;
  math::Vec4 lightDirection;
};
static_assert(sizeof(LpvInjectGeomConstants) == 64);

// Injects the occluding surfaces a shadow map saw into the geometry volume of a light
// propagation volume, "LpvInjectGeom.fx". Its vertex shader takes no vertex buffer, so it has no
// input layout. Built at start-up and released at teardown; no frame pass applies it.
class LpvInjectGeomEffect {
 public:
  void create(const DrawContext& context, int32_t& result);
  void release();

  gfx::VertexShader* vertexShader = nullptr;
  gfx::GeometryShader* geometryShader = nullptr;
  gfx::PixelShader* pixelShader = nullptr;
  ConstantBuffer<LpvInjectGeomConstants> constantBuffer;
  // The renderer's device and frame objects this effect draws with, as given to create.
  DrawContext draw;
};

}  // namespace glowmere
