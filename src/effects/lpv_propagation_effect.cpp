/*
 * Builds and frees one light-volume propagation step from "LpvPropagation.fx". create stores the
 * draw context, compiles "VS" with a quad-vertex layout, then "GS" and "PS", and makes b0. release
 * frees the shaders, the layout, then the buffer.
 */
#include "effects/lpv_propagation_effect.h"

#include "effects/effect_builder.h"
#include "effects/vertex_layouts.h"

namespace glowmere {

void LpvPropagationEffect::create(const DrawContext& context, int32_t& result) {
  draw = context;
  EffectBuilder build(draw, "LpvPropagation.fx", result);
  // The layout is created against this vertex shader's input signature and belongs to the effect
  // until release.
  build.vertexShader("VS", vertexShader, quadVertexElements, layout);
  build.geometryShader("GS", geometryShader);
  build.pixelShader("PS", pixelShader);
  build.constantBuffer(constantBuffer);
}

void LpvPropagationEffect::release() {
  gfx::safeRelease(vertexShader);
  gfx::safeRelease(geometryShader);
  gfx::safeRelease(pixelShader);
  gfx::safeRelease(layout);
  constantBuffer.release();
}

}  // namespace glowmere
