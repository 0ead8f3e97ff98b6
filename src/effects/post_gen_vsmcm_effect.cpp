/*
 * Builds a point light's variance shadow cube in two passes from "PostGenVSMCM.fx". setLight fills
 * and uploads b0. applyFirst or applySecond then binds the pipeline, including the geometry shader
 * that routes each face. drawFaces issues the single draw of all six faces.
 */
#include "effects/post_gen_vsmcm_effect.h"

#include "effects/effect_builder.h"
#include "effects/effect_pipeline.h"
#include "effects/vertex_layouts.h"

namespace glowmere {

void PostGenVSMCMEffect::create(const DrawContext& context, int32_t& result) {
  draw = context;
  EffectBuilder build(draw, "PostGenVSMCM.fx", result);
  // This layout uses the cube-face vertex elements, matching cubeFaceMesh rather than the screen
  // quad.
  build.vertexShader("VS", vertexShader, cubeFaceVertexElements, layout);
  build.geometryShader("GS", geometryShader);
  build.pixelShader("FirstPS", firstPixelShader);
  build.pixelShader("SecondPS", secondPixelShader);
  build.constantBuffer(lightBuffer);
}

void PostGenVSMCMEffect::release() {
  gfx::safeRelease(vertexShader);
  gfx::safeRelease(geometryShader);
  gfx::safeRelease(firstPixelShader);
  gfx::safeRelease(secondPixelShader);
  lightBuffer.release();
  gfx::safeRelease(layout);
}

// For example, a size of 512 gives faceSize (512, 0.001953125, 0, 0). A size of 0 gives an
// infinite reciprocal.
void PostGenVSMCMEffect::setLight(const math::Vec3& position, uint32_t size) {
  const auto edge = static_cast<float>(size);
  lightBuffer.mirror.lightPosition = {position.x, position.y, position.z, 1.0f};
  lightBuffer.mirror.faceSize = {edge, 1.0f / edge, 0.0f, 0.0f};
  lightBuffer.upload();
}

void PostGenVSMCMEffect::applyFirst() { applyPass(firstPixelShader); }

void PostGenVSMCMEffect::applySecond() { applyPass(secondPixelShader); }

void PostGenVSMCMEffect::applyPass(gfx::PixelShader* pixel) {
  setBlendState(draw, draw.frame->additiveBlend);
  beginPipeline(draw, gfx::PrimitiveTopology::TriangleList);
  draw.context().vsSetShader(vertexShader);
  // The geometry shader stays bound after the pass. A later effect that needs no geometry stage
  // clears it itself.
  draw.context().gsSetShader(geometryShader);
  draw.context().psSetShader(pixel);
  draw.context().psSetConstantBuffers(0, 1, &lightBuffer.buffer);
  bindPixelSamplers(draw);
  draw.context().iaSetInputLayout(layout);
}

// This uses whatever pipeline the last applyFirst or applySecond bound.
void PostGenVSMCMEffect::drawFaces() { drawIndexedMesh(draw, *draw.frame->cubeFaceMesh); }

}  // namespace glowmere
