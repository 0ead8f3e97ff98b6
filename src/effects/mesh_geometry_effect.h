#pragma once

#include <cstdint>

#include "effects/constant_buffer.h"
#include "gpu/draw_context.h"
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
// ("VS_CM", "GS_CM", "PS"). A file may also offer "VS_FACE": one face of a cube view per draw, the
// face's camera in view[0], without a geometry stage; the frame then draws cube views face by face,
// each node only into the faces it can show up in. And "PS_POSITION": the world position into scene
// target 2 alone, for views that draw into no other scene target (the light views).
class MeshGeometryEffect {
 public:
  MeshGeometryEffect(const MeshGeometryEffect&) = delete;
  MeshGeometryEffect& operator=(const MeshGeometryEffect&) = delete;

  // Compiles "VS" (with its MeshVertex layout), "VS_CM" (with its own), "GS_CM", "PS" and, when the
  // file has them, "VS_FACE" (with its own) and "PS_POSITION", then creates the colour, view and
  // object buffers and uploads the colour (1, 1, 1, 1).
  void create(const DrawContext& context, int32_t& result);
  void release();

  // Binds the pipeline of a 2D view or, in cube mode, of a cube view (of one face in face mode).
  void apply();
  // views: one matrix, or six consecutive face matrices in cube mode outside face mode (otherwise
  // faces 1 to 5 keep what they held). Uploads the view buffer.
  void setView(const math::Matrix* views, const math::Matrix& projection, const math::Matrix& mirror,
               const math::Vec3& eye);
  // Uploads the object buffer.
  void setObject(const math::Matrix& world, const math::Color& colour, const math::Color& material);

  // Switched by the frame around the cube-map passes.
  bool cubeMode = false;
  // With cube mode, while a cube view is drawn face by face; only set when faceVertexShader exists.
  bool faceMode = false;
  // While a view draws into scene target 2 alone: "PS_POSITION" instead of "PS", when there is one.
  bool positionsOnly = false;

  gfx::VertexShader* vertexShader = nullptr;          // "VS"
  gfx::VertexShader* cubeVertexShader = nullptr;      // "VS_CM"
  gfx::GeometryShader* cubeGeometryShader = nullptr;  // "GS_CM"
  gfx::PixelShader* pixelShader = nullptr;            // "PS"
  gfx::VertexShader* faceVertexShader = nullptr;      // "VS_FACE", when the file has it
  gfx::PixelShader* positionPixelShader = nullptr;    // "PS_POSITION", when the file has it
  gfx::InputLayout* layout = nullptr;                 // made against "VS"
  gfx::InputLayout* cubeLayout = nullptr;             // made against "VS_CM"
  gfx::InputLayout* faceLayout = nullptr;             // made against "VS_FACE"
  ConstantBuffer<GeometryColorConstants> colorBuffer;
  ConstantBuffer<GeometryViewConstants> viewBuffer;
  ConstantBuffer<GeometryObjectConstants> objectBuffer;

 protected:
  // pixelStageReadsView: outside cube mode the pixel stage also gets the colour and view buffers.
  MeshGeometryEffect(const char* file, bool pixelStageReadsView);
  ~MeshGeometryEffect() = default;

  // The renderer's device and frame objects this effect draws with, as given to create.
  DrawContext draw;

 private:
  bool drawsOneFace() const { return cubeMode && faceMode && faceVertexShader != nullptr; }
  gfx::PixelShader* pixelShaderInUse() const;
  const char* file;
  bool pixelStageReadsView;
};

}  // namespace glowmere
