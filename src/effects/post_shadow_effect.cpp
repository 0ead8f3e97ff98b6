/*
 * Builds the spot-light pass of "PostShadow.fx". create compiles the quad shaders and the light
 * buffer, setLight fills and uploads that buffer for one light, and apply binds it through the
 * shared light-pass helper. create uploads nothing, so setLight runs before the first apply.
 */
#include "effects/post_shadow_effect.h"

#include "effects/effect_builder.h"
#include "effects/shadow_light_pass.h"
#include "effects/vertex_layouts.h"

namespace glowmere {

void PostShadowEffect::create(const DrawContext& context, int32_t& result) {
  draw = context;
  EffectBuilder build(draw, "PostShadow.fx", result);
  build.vertexShader("VS", vertexShader, quadVertexElements, layout);
  build.pixelShader("PS", pixelShader);
  build.constantBuffer(lightBuffer);
}

void PostShadowEffect::release() {
  gfx::safeRelease(vertexShader);
  gfx::safeRelease(pixelShader);
  lightBuffer.release();
  gfx::safeRelease(layout);
}

void PostShadowEffect::setLight(const math::Matrix& lightView, const math::Matrix& lightProjection,
                                const math::Vec3& lightPosition, const math::Color& lightColour,
                                const math::Vec3& cameraPosition) {
  SpotLightConstants& constants = lightBuffer.mirror;
  constants.lightView = lightView;
  constants.lightProjection = lightProjection;
  // The Vec3 inputs are widened to four floats with w = 1 to fill the 16-byte slots of the
  // constant layout.
  constants.lightPosition = {lightPosition.x, lightPosition.y, lightPosition.z, 1.0f};
  constants.lightColour = lightColour;
  constants.cameraPosition = {cameraPosition.x, cameraPosition.y, cameraPosition.z, 1.0f};
  // Every call uploads the whole 176-byte mirror, even when only one field changed.
  lightBuffer.upload();
}

void PostShadowEffect::apply() { applyShadowLightPass(draw, vertexShader, pixelShader, lightBuffer.buffer, layout); }

}  // namespace glowmere
