#pragma once

#include <cstdint>

#include "effects/env_geometry_effect.h"
#include "effects/lpv_inject_color_effect.h"
#include "effects/lpv_inject_geom_effect.h"
#include "effects/lpv_propagation_effect.h"
#include "effects/lpv_render_effect.h"
#include "effects/post_ambient_glow_effect.h"
#include "effects/post_blur_glow_effect.h"
#include "effects/post_gen_vsm_effect.h"
#include "effects/post_gen_vsmcm_effect.h"
#include "effects/post_light_effect.h"
#include "effects/post_reduce_effect.h"
#include "effects/post_shadow_cm_effect.h"
#include "effects/post_shadow_effect.h"
#include "effects/post_tone_effect.h"
#include "effects/sprite_effect.h"
#include "effects/standard_geometry_effect.h"
#include "effects/water_effect.h"
#include "gpu/draw_context.h"

namespace glowmere {

// One instance of every effect, each owned through its slot (the slot numbers below). The frame
// passes and the node kinds reach the effects through it.
class EffectSet {
 public:
  static constexpr int slotCount = 17;

  EffectSet() = default;
  EffectSet(const EffectSet&) = delete;
  EffectSet& operator=(const EffectSet&) = delete;

  // Builds the effects in slot order on the draw context, each stored as soon as it exists and,
  // once built, fitted to the render size width x height (see resize); the first failure is
  // written to result and leaves the later slots empty.
  void create(const DrawContext& draw, uint32_t width, uint32_t height, int32_t& result);
  // Fits the effects that follow the render size (the sprites' screen factors, the tone map's
  // reduce chain) to width x height; effects not made are skipped.
  void resize(uint32_t width, uint32_t height);
  // Releases and frees every effect that exists (slots 0 to 8, then 11, 9, 10, 12 to 16) and
  // empties its slot. The set itself stays.
  void release();
  // Whether the slot (0 to 16) holds an effect.
  bool hasSlot(int slot) const;

  PostToneEffect* postTone = nullptr;                // 0
  PostGenVSMEffect* postGenVSM = nullptr;            // 1
  PostGenVSMCMEffect* postGenVSMCM = nullptr;        // 2
  PostAmbientGlowEffect* postAmbientGlow = nullptr;  // 3
  PostShadowEffect* postShadow = nullptr;            // 4
  PostShadowCMEffect* postShadowCM = nullptr;        // 5
  PostReduceEffect* postReduce = nullptr;            // 6
  PostBlurGlowEffect* postBlurGlow = nullptr;        // 7
  PostLightEffect* postLight = nullptr;              // 8
  StandardGeometryEffect* standardGeometry = nullptr;  // 9
  EnvGeometryEffect* envGeometry = nullptr;            // 10
  SpriteEffect* sprite = nullptr;                      // 11
  WaterEffect* water = nullptr;                        // 12
  LpvInjectColorEffect* lpvInjectColor = nullptr;      // 13
  LpvInjectGeomEffect* lpvInjectGeom = nullptr;        // 14
  LpvPropagationEffect* lpvPropagation = nullptr;      // 15
  LpvRenderEffect* lpvRender = nullptr;                // 16

 private:
  // The one list of the set's effects: calls fn(slot, member) for every member above in slot
  // order, stopping at the first call that returns false; true when none did. `Set` is EffectSet
  // or const EffectSet.
  template <class Set, class Fn>
  static bool visitSlots(Set& set, Fn&& fn);
};

}  // namespace glowmere
