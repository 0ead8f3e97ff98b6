#pragma once

#include <cstdint>

#include "effects/constant_buffer.h"
#include "gpu/draw_context.h"
#include "platform/gfx/shaders.h"
#include "platform/math/vector.h"

namespace glowmere {

// b0 of the pixel stage: the spot light's position, w = 1.
struct SpotLightPositionConstants {
  math::Vec4 lightPosition;
};
static_assert(sizeof(SpotLightPositionConstants) == 16);

// The variance shadow map of a spot light from its rendered view, "PostGenVSM.fx": "FirstPS" turns
// the positions (t0) into moments and blurs them horizontally, "SecondPS" blurs the first result
// (t1) vertically. Both passes add onto their target. The frame writes lightBuffer's mirror and
// uploads it before applyFirst.
class PostGenVSMEffect {
 public:
  void create(const DrawContext& context, int32_t& result);
  void release();

  void applyFirst();
  void applySecond();

  gfx::VertexShader* vertexShader = nullptr;  // "VS"
  gfx::PixelShader* firstPixelShader = nullptr;
  gfx::PixelShader* secondPixelShader = nullptr;
  gfx::InputLayout* layout = nullptr;  // QuadVertex
  ConstantBuffer<SpotLightPositionConstants> lightBuffer;

  // The renderer's device and frame objects this effect draws with, as given to create.
  DrawContext draw;

 private:
  void applyPass(gfx::PixelShader* pixel);
};

}  // namespace glowmere
