#pragma once

#include <cstdint>

#include "effects/constant_buffer.h"
#include "gpu/draw_context.h"
#include "platform/gfx/shaders.h"
#include "platform/math/vector.h"

namespace glowmere {

// b0, as the shader file lays it out. Nothing writes or uploads it.
struct LpvRenderConstants {
  math::Vec4 volumeOrigin;
  math::Vec4 volumeSize;
  math::Vec4 intensity;
};
static_assert(sizeof(LpvRenderConstants) == 48);

// The indirect light of a light propagation volume on the main view, "LpvRender.fx". Built at
// start-up and released at teardown; no frame pass applies it.
class LpvRenderEffect {
 public:
  void create(const DrawContext& context, int32_t& result);
  void release();

  gfx::VertexShader* vertexShader = nullptr;
  gfx::PixelShader* pixelShader = nullptr;
  gfx::InputLayout* layout = nullptr;  // QuadVertex
  ConstantBuffer<LpvRenderConstants> constantBuffer;
  // The renderer's device and frame objects this effect draws with, as given to create.
  DrawContext draw;
};

}  // namespace glowmere
