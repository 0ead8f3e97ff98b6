/*
 * Builds and frees the light-volume render effect from "LpvRender.fx". It has a quad-vertex "VS",
 * a "PS" and b0 but no geometry stage, so release frees one fewer shader than propagation does.
 */
#include "effects/lpv_render_effect.h"

#include "effects/effect_builder.h"
#include "effects/vertex_layouts.h"

namespace glowmere {

void LpvRenderEffect::create(const DrawContext& context, int32_t& result) {
  draw = context;
  EffectBuilder build(draw, "LpvRender.fx", result);
  build.vertexShader("VS", vertexShader, quadVertexElements, layout);
  build.pixelShader("PS", pixelShader);
  build.constantBuffer(constantBuffer);
}

void LpvRenderEffect::release() {
  gfx::safeRelease(vertexShader);
  gfx::safeRelease(pixelShader);
  gfx::safeRelease(layout);
  constantBuffer.release();
}

}  // namespace glowmere
