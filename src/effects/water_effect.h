#pragma once

#include <cstdint>

#include "effects/constant_buffer.h"
#include "gpu/draw_context.h"
#include "platform/gfx/shaders.h"
#include "platform/math/color.h"
#include "platform/math/matrix.h"

namespace glowmere {

// b1 of the water: the cameras of one view.
struct WaterViewConstants {
  math::Matrix view[6];  // face 0 only outside cube mode
  math::Matrix projection;
  math::Vec4 eyeXY;      // eye x, eye y, 0, 0
  math::Vec4 viewSize;   // width, height in pixels, 0, 0
};
static_assert(sizeof(WaterViewConstants) == 480);

// b0 of the water: the surface.
struct WaterObjectConstants {
  math::Matrix world;
  math::Color colour;
  math::Color material;
  math::Vec4 constant;  // always (0.5, 0.5, 0.5, 1)
  math::Vec4 time;      // the animation time in all four components
};
static_assert(sizeof(WaterObjectConstants) == 128);

// The water surface, "Water.fx", into one 2D view or (cube mode) all six faces of a cube view.
class WaterEffect {
 public:
  // "VS" and "VS_CM" with their MeshVertex layouts, "GS_CM", "PS", "PS_POSITION" when the file has
  // it (the world position into scene target 2 alone); then the view and object buffers.
  void create(const DrawContext& context, int32_t& result);
  void release();

  // Binds the water pipeline. In cube mode the geometry stage gets no constant buffers from here:
  // it reads those of the standard or environment geometry effect applied before it in the pass.
  void apply();
  // views: one matrix, or six face matrices in cube mode. Uses eye x and y only; width and height
  // are the view's size in pixels. Uploads the view buffer.
  void setView(const math::Matrix* views, const math::Matrix& projection, const math::Vec3& eye, uint32_t width,
               uint32_t height);
  // t: the animation time. Uploads the object buffer.
  void setObject(const math::Matrix& world, const math::Color& colour, const math::Color& material, float t);

  bool cubeMode = false;
  // While a view draws into scene target 2 alone: "PS_POSITION" instead of "PS", when there is one.
  bool positionsOnly = false;

  gfx::VertexShader* vertexShader = nullptr;          // "VS"
  gfx::VertexShader* cubeVertexShader = nullptr;      // "VS_CM"
  gfx::GeometryShader* cubeGeometryShader = nullptr;  // "GS_CM"
  gfx::PixelShader* pixelShader = nullptr;            // "PS"
  gfx::PixelShader* positionPixelShader = nullptr;    // "PS_POSITION", when the file has it
  gfx::InputLayout* layout = nullptr;
  gfx::InputLayout* cubeLayout = nullptr;
  ConstantBuffer<WaterViewConstants> viewBuffer;
  ConstantBuffer<WaterObjectConstants> objectBuffer;
  // The renderer's device and frame objects this effect draws with, as given to create.
  DrawContext draw;
};

}  // namespace glowmere
