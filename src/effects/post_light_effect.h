#pragma once

#include <cstdint>

#include "effects/constant_buffer.h"
#include "gpu/draw_context.h"
#include "platform/gfx/shaders.h"
#include "platform/math/vector.h"

namespace glowmere {

// b0 of the pixel stage: the light's projected screen position (x / w, y / w, z / w, 1).
struct FlareLightConstants {
  math::Vec4 lightPosition;
};
static_assert(sizeof(FlareLightConstants) == 16);

// Light rays of a sun flare, "PostLight.fx": "PS_REDUCE" copies an image through a bilinear
// lookup, "PS" turns the halved sun image into rays towards the light. Both blend with source
// alpha. The frame writes lightBuffer's mirror and uploads it after apply.
class PostLightEffect {
 public:
  void create(const DrawContext& context, int32_t& result);
  void release();

  // "PS_REDUCE"; sets linearWrapSampler at s1 of the pixel stage only.
  void applyReduce();
  // "PS"; pointClampSampler at s0, linearWrapSampler at s1.
  void apply();

  gfx::VertexShader* vertexShader = nullptr;
  gfx::PixelShader* pixelShader = nullptr;        // "PS"
  gfx::PixelShader* reducePixelShader = nullptr;  // "PS_REDUCE"
  gfx::InputLayout* layout = nullptr;             // QuadVertex
  ConstantBuffer<FlareLightConstants> lightBuffer;

  // The renderer's device and frame objects this effect draws with, as given to create.
  DrawContext draw;

 private:
  void applyPass(gfx::PixelShader* pixel);
};

}  // namespace glowmere
