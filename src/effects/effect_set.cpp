#include "effects/effect_set.h"

#include <array>
#include <cstddef>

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

// The order release takes the slots in: the sprite effect goes before the two geometry effects.
constexpr std::array<int, EffectSet::slotCount> releaseOrder = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 9, 10, 12, 13, 14, 15, 16};

// Every slot once: an effect left out of the order would outlive the set's release.
constexpr bool namesEverySlotOnce(const std::array<int, EffectSet::slotCount>& order) {
  std::array<bool, EffectSet::slotCount> named{};
  for (const int slot : order) {
    if (slot < 0 || slot >= EffectSet::slotCount || named[static_cast<std::size_t>(slot)]) return false;
    named[static_cast<std::size_t>(slot)] = true;
  }
  return true;
}
static_assert(namesEverySlotOnce(releaseOrder));

}  // namespace

template <class Set, class Fn>
bool EffectSet::visitSlots(Set& set, Fn&& fn) {
  return fn(0, set.postTone) && fn(1, set.postGenVSM) && fn(2, set.postGenVSMCM) && fn(3, set.postAmbientGlow) &&
         fn(4, set.postShadow) && fn(5, set.postShadowCM) && fn(6, set.postReduce) && fn(7, set.postBlurGlow) &&
         fn(8, set.postLight) && fn(9, set.standardGeometry) && fn(10, set.envGeometry) && fn(11, set.sprite) &&
         fn(12, set.water) && fn(13, set.lpvInjectColor) && fn(14, set.lpvInjectGeom) && fn(15, set.lpvPropagation) &&
         fn(16, set.lpvRender);
}

void EffectSet::create(const DrawContext& draw, uint32_t width, uint32_t height, int32_t& result) {
  release();
  const BuildTarget target{draw, width, height};
  visitSlots(*this, [&](int, auto& effect) { return build(effect, target, result); });
}

void EffectSet::resize(uint32_t width, uint32_t height) {
  visitSlots(*this, [&](int, auto* effect) {
    if (effect != nullptr) fitToSize(*effect, width, height);
    return true;
  });
}

void EffectSet::release() {
  for (const int slot : releaseOrder) {
    visitSlots(*this, [&](int visited, auto& effect) {
      if (visited != slot) return true;
      destroy(effect);
      return false;
    });
  }
}

bool EffectSet::hasSlot(int slot) const {
  bool held = false;
  visitSlots(*this, [&](int visited, const auto* effect) {
    if (visited != slot) return true;
    held = effect != nullptr;
    return false;
  });
  return held;
}

}  // namespace glowmere
