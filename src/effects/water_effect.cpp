/*
 * Builds and binds the water surface of "Water.fx" for a 2D view or a six-face cube view. cubeMode
 * picks the vertex shader, geometry shader and layout in apply, and it sets how many view matrices
 * setView copies, so it is set before both. positionsOnly picks the pixel shader. setView and
 * setObject each fill and upload one buffer, and apply binds both buffers to both stages.
 */
#include "effects/water_effect.h"

#include "effects/effect_builder.h"
#include "effects/effect_pipeline.h"
#include "effects/vertex_layouts.h"

namespace glowmere {

void WaterEffect::create(const DrawContext& context, int32_t& result) {
  draw = context;
  EffectBuilder build(draw, "Water.fx", result);
  build.vertexShader("VS", vertexShader, meshVertexElements, layout);
  build.vertexShader("VS_CM", cubeVertexShader, meshVertexElements, cubeLayout);
  build.geometryShader("GS_CM", cubeGeometryShader);
  build.pixelShader("PS", pixelShader);
  // Unlike the other shaders, this one is optional, so the effect can be built without
  // "PS_POSITION".
  build.optionalPixelShader("PS_POSITION", positionPixelShader);
  build.constantBuffer(viewBuffer);
  build.constantBuffer(objectBuffer);
}

void WaterEffect::release() {
  gfx::safeRelease(vertexShader);
  gfx::safeRelease(cubeVertexShader);
  gfx::safeRelease(cubeGeometryShader);
  gfx::safeRelease(pixelShader);
  gfx::safeRelease(positionPixelShader);
  // Resetting the flag returns the effect to its default pixel shader choice.
  positionsOnly = false;
  viewBuffer.release();
  objectBuffer.release();
  gfx::safeRelease(layout);
  gfx::safeRelease(cubeLayout);
}

void WaterEffect::apply() {
  beginPipeline(draw, gfx::PrimitiveTopology::TriangleList);
  draw.context().vsSetShader(cubeMode ? cubeVertexShader : vertexShader);
  draw.context().gsSetShader(cubeMode ? cubeGeometryShader : nullptr);
  draw.context().psSetShader(pixelShaderFor(positionsOnly, pixelShader, positionPixelShader));
  bindPixelSamplers(draw);
  draw.context().iaSetInputLayout(cubeMode ? cubeLayout : layout);
  // The object buffer goes to b0 and the view buffer to b1, matching the slots the structs
  // document.
  gfx::Buffer* const buffers[2] = {objectBuffer.buffer, viewBuffer.buffer};
  draw.context().vsSetConstantBuffers(0, 2, buffers);
  draw.context().psSetConstantBuffers(0, 2, buffers);
  // The normal map goes to t0 and the distortion texture to t1, both taken from the frame.
  gfx::ShaderResourceView* const textures[2] = {draw.frame->waterNormalTexture->shaderView,
                                                draw.frame->waterDistortionTexture->shaderView};
  draw.context().psSetShaderResources(0, 2, textures);
}

void WaterEffect::setView(const math::Matrix* views, const math::Matrix& projection, const math::Vec3& eye,
                          uint32_t width, uint32_t height) {
  WaterViewConstants& constants = viewBuffer.mirror;
  // Outside cube mode only face 0 is written; faces 1 to 5 keep their old values but are uploaded
  // with the rest. In cube mode views must hold six matrices.
  const int faces = cubeMode ? 6 : 1;
  for (int face = 0; face < faces; ++face) constants.view[face] = views[face];
  constants.projection = projection;
  // Only eye x and y are stored; z is dropped.
  constants.eyeXY = {eye.x, eye.y, 0.0f, 0.0f};
  constants.viewSize.x = static_cast<float>(width);
  constants.viewSize.y = static_cast<float>(height);
  viewBuffer.upload();
}

void WaterEffect::setObject(const math::Matrix& world, const math::Color& colour, const math::Color& material,
                            float t) {
  WaterObjectConstants& constants = objectBuffer.mirror;
  constants.world = world;
  constants.colour = colour;
  constants.material = material;
  constants.constant = {0.5f, 0.5f, 0.5f, 1.0f};
  // For example, t = 2.5 stores (2.5, 2.5, 2.5, 2.5).
  constants.time = {t, t, t, t};
  objectBuffer.upload();
}

}  // namespace glowmere
