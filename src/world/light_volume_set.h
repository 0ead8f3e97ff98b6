#pragma once

#include <cstdint>

#include "platform/math/vector.h"

namespace glowmere {

namespace gfx {
class Device;
class RenderTargetView;
struct Viewport;
}  // namespace gfx

struct RenderTarget;

// Ten 32 x 32 x 32 volume targets made with the scene for light propagation; no frame pass uses
// them yet.
struct LightVolumeSet {
  RenderTarget* geometryVolume = nullptr;
  RenderTarget* volumes[3][3] = {};
  gfx::RenderTargetView* volumeViews[3][3] = {};  // copies of the volumes' target views, not owned
  math::Vec3 center;
  uint32_t gridSize[3] = {32, 32, 32};
  float scale = 0.0f;
  gfx::Viewport* viewport = nullptr;
};

// Makes the set on `device`; the first failure goes to `result` and ends the creation, keeping what was made.
LightVolumeSet* createLightVolumeSet(gfx::Device& device, float scale, const math::Vec3& center, int32_t* result);
// Destroys the volumes and frees the set; accepts null.
void destroyLightVolumeSet(LightVolumeSet* set);

}  // namespace glowmere
