#pragma once

#include <cstdint>

#include "effects/constant_buffer.h"
#include "gpu/draw_context.h"
#include "platform/gfx/shaders.h"
#include "platform/gfx/states.h"
#include "platform/math/matrix.h"

namespace glowmere {

// b0 of the geometry stage: the main camera.
struct SpriteCameraConstants {
  math::Matrix view;
  math::Matrix inverseView;
  math::Matrix projection;
};
static_assert(sizeof(SpriteCameraConstants) == 192);

// b1 of the geometry stage: the light's projected screen position (x / w, y / w, z / w, 1).
struct SpriteLightConstants {
  math::Vec4 lightPosition;
};
static_assert(sizeof(SpriteLightConstants) == 16);

// b2 of the geometry stage: the screen-shape factors (sx, sy, 0, 0).
struct SpriteScreenConstants {
  math::Vec4 screenShape;
};
static_assert(sizeof(SpriteScreenConstants) == 16);

// The screen-shape factors of a client of width x height: (1, width / height) when it is wider
// than tall, else (height / width, 1). They keep the sprites square.
struct ScreenShape {
  float sx;
  float sy;
};
ScreenShape screenShapeOf(uint32_t width, uint32_t height);

// Lens-flare and sun sprites, "Sprite.fx": each sprite point becomes a square ("GS_LENSFLARE")
// drawn with the set's image. The flare passes fill the camera and light buffers, bind the sprite
// set's image at t0 and its points, bind depthState themselves and draw the points.
class SpriteEffect {
 public:
  // Shaders and layout, the three buffers and depthState. The screen factors follow the render
  // size (EffectSet::create and resize).
  void create(const DrawContext& context, int32_t& result);
  void release();

  // Uploads the screen buffer.
  void setScreenSize(float sx, float sy);
  // Binds the sprite pipeline (alpha blending, point list). Leaves the depth-stencil state alone.
  void apply();

  gfx::VertexShader* vertexShader = nullptr;      // "VS"
  gfx::GeometryShader* geometryShader = nullptr;  // "GS_LENSFLARE"
  gfx::PixelShader* pixelShader = nullptr;        // "PS"
  gfx::InputLayout* layout = nullptr;             // SpritePoint
  ConstantBuffer<SpriteCameraConstants> cameraBuffer;
  ConstantBuffer<SpriteLightConstants> lightBuffer;
  ConstantBuffer<SpriteScreenConstants> screenBuffer;
  // Depth test LESS with writes; no stencil. Bound by the flare passes with reference 0.
  gfx::DepthStencilState* depthState = nullptr;
  // The renderer's device and frame objects this effect draws with, as given to create.
  DrawContext draw;
};

}  // namespace glowmere
