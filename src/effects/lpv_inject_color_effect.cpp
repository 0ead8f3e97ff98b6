/*
 * Builds and frees the colour-injection volume effect. create stores the draw context first, then
 * compiles "VS", "GS" and "PS" from "LpvInjectColor.fx" and makes b0. release frees them in the
 * same order.
 */
#include "effects/lpv_inject_color_effect.h"

#include "effects/effect_builder.h"

namespace glowmere {

void LpvInjectColorEffect::create(const DrawContext& context, int32_t& result) {
  draw = context;
  EffectBuilder build(draw, "LpvInjectColor.fx", result);
  // Given no vertex elements, so no input layout is made alongside it.
  build.vertexShader("VS", vertexShader);
  build.geometryShader("GS", geometryShader);
  build.pixelShader("PS", pixelShader);
  build.constantBuffer(constantBuffer);
}

void LpvInjectColorEffect::release() {
  gfx::safeRelease(vertexShader);
  gfx::safeRelease(geometryShader);
  gfx::safeRelease(pixelShader);
  constantBuffer.release();
}

}  // namespace glowmere
