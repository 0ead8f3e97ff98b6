#pragma once

#include <cstdint>

#include "effects/constant_buffer.h"
#include "gpu/draw_context.h"
#include "platform/gfx/shaders.h"
#include "platform/math/vector.h"

namespace glowmere {

// b0, as the shader file lays it out. Nothing writes or uploads it.
struct LpvPropagationConstants {
  math::Vec4 volumeSize;
  math::Vec4 propagation;
};
static_assert(sizeof(LpvPropagationConstants) == 32);

// One propagation step of a light propagation volume, "LpvPropagation.fx". Built at start-up and
// released at teardown; no frame pass applies it.
class LpvPropagationEffect {
 public:
  void create(const DrawContext& context, int32_t& result);
  void release();

  gfx::VertexShader* vertexShader = nullptr;
  gfx::GeometryShader* geometryShader = nullptr;
  gfx::PixelShader* pixelShader = nullptr;
  gfx::InputLayout* layout = nullptr;  // QuadVertex
  ConstantBuffer<LpvPropagationConstants> constantBuffer;
  // The renderer's device and frame objects this effect draws with, as given to create.
  DrawContext draw;
};

}  // namespace glowmere
