/*
 * Drives mesh drawing for the standard and environment geometry effects. create compiles the
 * file's shaders and the three constant buffers. apply binds either the 2D pipeline or the cube
 * pipeline, depending on cubeMode and faceMode. setView and setObject then fill b1 and b2 between
 * draws. The flags are read when these calls are made, so the frame must set cubeMode, faceMode
 * and positionsOnly before calling apply and setView.
 */
#include "effects/mesh_geometry_effect.h"

#include "effects/effect_builder.h"
#include "effects/effect_pipeline.h"
#include "effects/vertex_layouts.h"

namespace glowmere {

MeshGeometryEffect::MeshGeometryEffect(const char* file, bool pixelStageReadsView)
    : file(file), pixelStageReadsView(pixelStageReadsView) {}

// The optional "VS_FACE" and "PS_POSITION" leave their pointers null when absent. drawsOneFace and
// pixelShaderInUse then fall back to the cube and "PS" paths.
void MeshGeometryEffect::create(const DrawContext& context, int32_t& result) {
  draw = context;
  EffectBuilder build(draw, file, result);
  build.vertexShader("VS", vertexShader, meshVertexElements, layout);
  build.vertexShader("VS_CM", cubeVertexShader, meshVertexElements, cubeLayout);
  build.geometryShader("GS_CM", cubeGeometryShader);
  build.pixelShader("PS", pixelShader);
  build.optionalVertexShader("VS_FACE", faceVertexShader, meshVertexElements, faceLayout);
  build.optionalPixelShader("PS_POSITION", positionPixelShader);
  build.constantBuffer(colorBuffer);
  build.constantBuffer(viewBuffer);
  build.constantBuffer(objectBuffer);
  // The colour is uploaded only after every step has succeeded, because the buffer may not exist
  // otherwise.
  if (!build.ok()) return;
  // b0 is written once here and never changed afterwards, so the shader's colour factor stays
  // neutral.
  colorBuffer.mirror.colour = {1.0f, 1.0f, 1.0f, 1.0f};
  colorBuffer.upload();
}

void MeshGeometryEffect::release() {
  gfx::safeRelease(vertexShader);
  gfx::safeRelease(cubeVertexShader);
  gfx::safeRelease(cubeGeometryShader);
  gfx::safeRelease(pixelShader);
  gfx::safeRelease(faceVertexShader);
  gfx::safeRelease(positionPixelShader);
  colorBuffer.release();
  viewBuffer.release();
  objectBuffer.release();
  gfx::safeRelease(layout);
  gfx::safeRelease(cubeLayout);
  gfx::safeRelease(faceLayout);
  // release resets the per-view flags so that a rebuilt effect starts outside face and position
  // modes. cubeMode is left as the frame last set it.
  faceMode = false;
  positionsOnly = false;
}

gfx::PixelShader* MeshGeometryEffect::pixelShaderInUse() const {
  return pixelShaderFor(positionsOnly, pixelShader, positionPixelShader);
}

void MeshGeometryEffect::apply() {
  // The array index equals the register slot. &buffers[2] therefore binds the object buffer alone
  // at b2.
  gfx::Buffer* const buffers[3] = {colorBuffer.buffer, viewBuffer.buffer, objectBuffer.buffer};
  beginPipeline(draw, gfx::PrimitiveTopology::TriangleList);
  if (cubeMode) {
    // One face per draw (VS_FACE, no geometry stage) or all six (VS_CM and GS_CM); either way the
    // pixel stage gets the object buffer alone.
    const bool oneFace = drawsOneFace();
    draw.context().vsSetShader(oneFace ? faceVertexShader : cubeVertexShader);
    draw.context().vsSetConstantBuffers(0, 3, buffers);
    // In face mode this clears any "GS_CM" left bound by an earlier all-faces draw, so vertices go
    // straight to the pixel stage.
    draw.context().gsSetShader(oneFace ? nullptr : cubeGeometryShader);
    if (!oneFace) draw.context().gsSetConstantBuffers(0, 3, buffers);
    draw.context().psSetShader(pixelShaderInUse());
    draw.context().psSetConstantBuffers(2, 1, &buffers[2]);
    bindPixelSamplers(draw);
    draw.context().iaSetInputLayout(oneFace ? faceLayout : cubeLayout);
    return;
  }
  // This clears a geometry shader that an earlier cube-mode apply or another effect may have left
  // bound.
  draw.context().gsSetShader(nullptr);
  draw.context().vsSetShader(vertexShader);
  draw.context().vsSetConstantBuffers(0, 3, buffers);
  draw.context().psSetShader(pixelShaderInUse());
  // When set, b0 to b2 are bound for the pixel stage. Otherwise only the object buffer is bound at
  // b2, as in cube mode.
  if (pixelStageReadsView) {
    draw.context().psSetConstantBuffers(0, 3, buffers);
  } else {
    draw.context().psSetConstantBuffers(2, 1, &buffers[2]);
  }
  bindPixelSamplers(draw);
  draw.context().iaSetInputLayout(layout);
}

void MeshGeometryEffect::setView(const math::Matrix* views, const math::Matrix& projection,
                                 const math::Matrix& mirror, const math::Vec3& eye) {
  GeometryViewConstants& constants = viewBuffer.mirror;
  // The face count is decided at call time, so faceMode must already be set. For example, with
  // cube mode on and face mode off, views[0] to views[5] are copied; in 2D or face mode only
  // views[0] is copied.
  const int faces = cubeMode && !drawsOneFace() ? 6 : 1;
  for (int face = 0; face < faces; ++face) constants.view[face] = views[face];
  constants.projection = projection;
  constants.mirror = mirror;
  // w = 1 so the shader receives the eye as a point.
  constants.eye = {eye.x, eye.y, eye.z, 1.0f};
  viewBuffer.upload();
}

// Called once per mesh between its draws. It overwrites the whole of b2, so no field carries over
// from the previous mesh.
void MeshGeometryEffect::setObject(const math::Matrix& world, const math::Color& colour,
                                   const math::Color& material) {
  GeometryObjectConstants& constants = objectBuffer.mirror;
  constants.world = world;
  constants.colour = colour;
  constants.material = material;
  objectBuffer.upload();
}

}  // namespace glowmere
