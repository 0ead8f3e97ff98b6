#pragma once

#include <cstdint>

#include "effects/constant_buffer.h"
#include "gpu/draw_context.h"
#include "platform/gfx/shaders.h"
#include "platform/math/vector.h"

namespace glowmere {

// b0 of the pixel stage.
struct PointLightFaceConstants {
  math::Vec4 lightPosition;  // w = 1
  math::Vec4 faceSize;       // edge length in texels, its reciprocal, 0, 0
};
static_assert(sizeof(PointLightFaceConstants) == 32);

// The variance shadow map of a point light, all six cube faces per draw, "PostGenVSMCM.fx": "GS"
// sends each quad of cubeFaceMesh to its face; "FirstPS" reads the position cube (t0), "SecondPS"
// the first result (t1). Both passes add onto their target.
class PostGenVSMCMEffect {
 public:
  void create(const DrawContext& context, int32_t& result);
  void release();

  // position: the light's position; size: the cube's edge length in texels. Uploads the buffer.
  void setLight(const math::Vec3& position, uint32_t size);
  void applyFirst();
  void applySecond();
  // Draws cubeFaceMesh (all six faces) with the bound state and counts its indices.
  void drawFaces();

  gfx::VertexShader* vertexShader = nullptr;      // "VS"
  gfx::GeometryShader* geometryShader = nullptr;  // "GS"
  gfx::PixelShader* firstPixelShader = nullptr;
  gfx::PixelShader* secondPixelShader = nullptr;
  gfx::InputLayout* layout = nullptr;  // CubeFaceVertex
  ConstantBuffer<PointLightFaceConstants> lightBuffer;

  // The renderer's device and frame objects this effect draws with, as given to create.
  DrawContext draw;

 private:
  void applyPass(gfx::PixelShader* pixel);
};

}  // namespace glowmere
