/*
 * Creates and destroys the light volume set: one geometry volume and a 3 × 3 grid of volume
 * targets, each 32 on every edge, plus a viewport of 32 × 32. After a failure the set is still
 * returned with whatever was made, so it must still be destroyed.
 */
#include "world/light_volume_set.h"

#include "gpu/gpu_objects.h"
#include "gpu/render_target.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/result.h"

namespace glowmere {

namespace {
constexpr uint32_t volumeEdge = 32;
}

LightVolumeSet* createLightVolumeSet(gfx::Device& device, float scale, const math::Vec3& center, int32_t* result) {
  auto* set = new LightVolumeSet;
  set->center = center;
  set->scale = scale;
  int32_t outcome = gfx::resultOk;
  set->geometryVolume = createVolumeTarget(device, volumeEdge, volumeEdge, volumeEdge, &outcome);
  // After the first failure no more volumes are made. The view-copy loop still runs, so every
  // volume already made has its view recorded.
  for (int i = 0; i < 3 && outcome >= 0; ++i) {
    for (int k = 0; k < 3 && outcome >= 0; ++k) {
      set->volumes[k][i] = createVolumeTarget(device, volumeEdge, volumeEdge, volumeEdge, &outcome);
    }
    for (int k = 0; k < 3; ++k) {
      if (set->volumes[k][i] != nullptr) set->volumeViews[k][i] = set->volumes[k][i]->targetView;
    }
  }
  if (outcome >= 0) {
    set->viewport = new gfx::Viewport{fullViewportOf(volumeEdge, volumeEdge)};
  }
  if (outcome < 0 && result != nullptr) *result = outcome;
  return set;
}

void destroyLightVolumeSet(LightVolumeSet* set) {
  if (set == nullptr) return;
  destroyRenderTarget(set->geometryVolume);
  for (int i = 0; i < 3; ++i) {
    for (int k = 0; k < 3; ++k) {
      destroyRenderTarget(set->volumes[k][i]);
      set->volumeViews[k][i] = nullptr;
    }
  }
  delete set->viewport;
  delete set;
}

}  // namespace glowmere
