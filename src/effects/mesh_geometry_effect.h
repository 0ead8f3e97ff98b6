#pragma once

#include <cstdint>

#include "effects/constant_buffer.h"
#include "platform/gfx/shaders.h"
#include "platform/math/color.h"
#include "platform/math/matrix.h"

namespace glowmere {

// b0: always (1, 1, 1, 1).
struct GeometryColorConstants {
  math::Vec4 colour;
};
static_assert(sizeof(GeometryColorConstants) == 16);

// b1: the cameras of one view.
struct GeometryViewConstants {
  math::Matrix view[6];     // face 0 only outside cube mode
  math::Matrix projection;
  math::Matrix mirror;      // the reflection of a water mirror view; identity otherwise
  math::Vec4 eye;           // w = 1
};
static_assert(sizeof(GeometryViewConstants) == 528);

// b2: one mesh.
struct GeometryObjectConstants {
  math::Matrix world;
  math::Color colour;
  math::Color material;
};
static_assert(sizeof(GeometryObjectConstants) == 96);

// What the standard and the environment geometry effects share: meshes into the four scene
// targets of a 2D view ("VS", "PS") or, in cube mode, of all six faces of a cube view in one draw
// ("VS_CM", "GS_CM", "PS").
class MeshGeometryEffect {
 public:
  MeshGeometryEffect(const MeshGeometryEffect&) = delete;
  MeshGeometryEffect& operator=(const MeshGeometryEffect&) = delete;

  // Compiles "VS" (with its MeshVertex layout), "VS_CM" (with its own), "GS_CM" and "PS", then
  // creates the colour, view and object buffers and uploads the colour (1, 1, 1, 1).
  void create(int32_t& result);
  void release();

  // Binds the pipeline of a 2D view or, in cube mode, of a cube view.
  void apply();
  // views: one matrix, or six consecutive face matrices in cube mode (outside cube mode faces
  // 1 to 5 keep what they held). Uploads the view buffer.
  void setView(const math::Matrix* views, const math::Matrix& projection, const math::Matrix& mirror,
               const math::Vec3& eye);
  // Uploads the object buffer.
  void setObject(const math::Matrix& world, const math::Color& colour, const math::Color& material);

  // Switched by the frame around the cube-map passes.
  bool cubeMode = false;

  gfx::VertexShader* vertexShader = nullptr;          // "VS"
  gfx::VertexShader* cubeVertexShader = nullptr;      // "VS_CM"
  gfx::GeometryShader* cubeGeometryShader = nullptr;  // "GS_CM"
  gfx::PixelShader* pixelShader = nullptr;            // "PS"
  gfx::InputLayout* layout = nullptr;                 // made against "VS"
  gfx::InputLayout* cubeLayout = nullptr;             // made against "VS_CM"
  ConstantBuffer<GeometryColorConstants> colorBuffer;
  ConstantBuffer<GeometryViewConstants> viewBuffer;
  ConstantBuffer<GeometryObjectConstants> objectBuffer;

 protected:
  // pixelStageReadsView: outside cube mode the pixel stage also gets the colour and view buffers.
  MeshGeometryEffect(const char* file, bool pixelStageReadsView);
  ~MeshGeometryEffect() = default;

 private:
  const char* file;
  bool pixelStageReadsView;
};

}  // namespace glowmere
