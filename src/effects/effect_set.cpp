#include "effects/effect_set.h"

namespace glowmere {

namespace {

// What an effect that follows the render size makes of it; the others ignore it.
void fitToSize(PostToneEffect& tone, uint32_t width, uint32_t height) { tone.buildReduceChain(width, height); }
void fitToSize(SpriteEffect& sprite, uint32_t width, uint32_t height) {
  const ScreenShape shape = screenShapeOf(width, height);
  sprite.setScreenSize(shape.sx, shape.sy);
}
template <class Effect>
void fitToSize(Effect&, uint32_t, uint32_t) {}

// The device and render size the set is built for.
struct BuildTarget {
  const DrawContext& draw;
  uint32_t width;
  uint32_t height;
};

// Makes the effect, stores it in its slot, builds it and fits it to the render size; true when
// the result holds no failure.
template <class Effect>
bool build(Effect*& slot, const BuildTarget& target, int32_t& result) {
  slot = new Effect;
  slot->create(target.draw, result);
  if (result < 0) return false;
  fitToSize(*slot, target.width, target.height);
  return true;
}

template <class Effect>
void destroy(Effect*& slot) {
  if (slot == nullptr) return;
  slot->release();
  delete slot;
  slot = nullptr;
}

}  // namespace

void EffectSet::create(const DrawContext& draw, uint32_t width, uint32_t height, int32_t& result) {
  release();
  const BuildTarget target{draw, width, height};
  build(postTone, target, result) && build(postGenVSM, target, result) && build(postGenVSMCM, target, result) &&
      build(postAmbientGlow, target, result) && build(postShadow, target, result) &&
      build(postShadowCM, target, result) && build(postReduce, target, result) && build(postBlurGlow, target, result) &&
      build(postLight, target, result) && build(standardGeometry, target, result) &&
      build(envGeometry, target, result) && build(sprite, target, result) && build(water, target, result) &&
      build(lpvInjectColor, target, result) && build(lpvInjectGeom, target, result) &&
      build(lpvPropagation, target, result) && build(lpvRender, target, result);
}

void EffectSet::resize(uint32_t width, uint32_t height) {
  if (sprite != nullptr) fitToSize(*sprite, width, height);
  if (postTone != nullptr) fitToSize(*postTone, width, height);
}

void EffectSet::release() {
  destroy(postTone);
  destroy(postGenVSM);
  destroy(postGenVSMCM);
  destroy(postAmbientGlow);
  destroy(postShadow);
  destroy(postShadowCM);
  destroy(postReduce);
  destroy(postBlurGlow);
  destroy(postLight);
  destroy(sprite);
  destroy(standardGeometry);
  destroy(envGeometry);
  destroy(water);
  destroy(lpvInjectColor);
  destroy(lpvInjectGeom);
  destroy(lpvPropagation);
  destroy(lpvRender);
}

bool EffectSet::hasSlot(int slot) const {
  const void* const slots[slotCount] = {postTone,   postGenVSM,   postGenVSMCM,     postAmbientGlow, postShadow,
                                        postShadowCM, postReduce, postBlurGlow,     postLight,       standardGeometry,
                                        envGeometry, sprite,     water,            lpvInjectColor,  lpvInjectGeom,
                                        lpvPropagation, lpvRender};
  return slot >= 0 && slot < slotCount && slots[slot] != nullptr;
}

}  // namespace glowmere
