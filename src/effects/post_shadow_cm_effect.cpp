/*
 * Builds the point-light pass of "PostShadowCM.fx" and binds it through applyShadowLightPass.
 * lightBuffer's mirror holds the per-light values.
 */
#include "effects/post_shadow_cm_effect.h"

#include "effects/effect_builder.h"
#include "effects/shadow_light_pass.h"
#include "effects/vertex_layouts.h"

namespace glowmere {

void PostShadowCMEffect::create(const DrawContext& context, int32_t& result) {
  draw = context;
  EffectBuilder build(draw, "PostShadowCM.fx", result);
  build.vertexShader("VS", vertexShader, quadVertexElements, layout);
  build.pixelShader("PS", pixelShader);
  build.constantBuffer(lightBuffer);
  // After a failed build the buffer may not exist, so nothing is written or uploaded.
  if (!build.ok()) return;
  // The mirror is reset to zeros, then w is set to 1, so the default light is a point at the
  // origin.
  lightBuffer.mirror = PointLightConstants{};
  lightBuffer.mirror.lightPosition = {0.0f, 0.0f, 0.0f, 1.0f};
  lightBuffer.upload();
}

void PostShadowCMEffect::release() {
  gfx::safeRelease(vertexShader);
  gfx::safeRelease(pixelShader);
  lightBuffer.release();
  gfx::safeRelease(layout);
}

void PostShadowCMEffect::apply() { applyShadowLightPass(draw, vertexShader, pixelShader, lightBuffer.buffer, layout); }

}  // namespace glowmere
