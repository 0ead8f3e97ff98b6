#include "effects/effect_set.h"

namespace glowmere {

EffectSet* effectSet = nullptr;

namespace {

// Makes the effect, stores it in its slot and builds it; true when the result holds no failure.
template <class Effect>
bool build(Effect*& slot, int32_t& result) {
  slot = new Effect;
  slot->create(result);
  return result >= 0;
}

template <class Effect>
void destroy(Effect*& slot) {
  if (slot == nullptr) return;
  slot->release();
  delete slot;
  slot = nullptr;
}

}  // namespace

void EffectSet::create(int32_t& result) {
  release();
  build(postTone, result) && build(postGenVSM, result) && build(postGenVSMCM, result) &&
      build(postAmbientGlow, result) && build(postShadow, result) && build(postShadowCM, result) &&
      build(postReduce, result) && build(postBlurGlow, result) && build(postLight, result) &&
      build(standardGeometry, result) && build(envGeometry, result) && build(sprite, result) &&
      build(water, result) && build(lpvInjectColor, result) && build(lpvInjectGeom, result) &&
      build(lpvPropagation, result) && build(lpvRender, result);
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
