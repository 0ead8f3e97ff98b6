#pragma once

#include "platform/math/matrix.h"
#include "render/renderer.h"
#include "world/world.h"

namespace glowmere {

// How far outside the screen (in projected x and y) a light may be and still flare.
inline constexpr float lightFlareThreshold = 1.3f;

// The light's position projected by the main camera, divided by w (and w set to 1). `visible`
// is whether it flares: strictly inside the threshold, in front of the near plane (z > 0 after the
// divide) and in front of the eye (w > 0); a NaN from w = 0 counts as not visible.
struct FlarePosition {
  math::Vec4 position;
  bool visible;
};
FlarePosition projectFlare(const math::Vec3& lightPosition, const math::Matrix& view, const math::Matrix& projection);

// Gives every active point light on screen its sun flare in the main view's light target: the
// depth-tested sun sprite, light rays towards it, then the halo and bloom sprites.
void renderSunFlares(Renderer& renderer, World& world);

}  // namespace glowmere
