#pragma once

#include <cstdint>

#include "platform/math/matrix.h"
#include "platform/math/plane.h"

namespace glowmere {

// Per-frame updates of the node kinds on the update thread: they evaluate the kinds' tracks and
// write the update slot of their cameras. Called with the node's update-slot matrices.
int32_t updateMeshNode(void* kind, float delta, float total, const math::Matrix& world, const math::Matrix& inverseWorld);
int32_t updateEnvProbe(void* kind, float delta, float total, const math::Matrix& world, const math::Matrix& inverseWorld);
int32_t updateEye(void* kind, float delta, float total, const math::Matrix& world, const math::Matrix& inverseWorld);
int32_t updateSpotLight(void* kind, float delta, float total, const math::Matrix& world, const math::Matrix& inverseWorld);
int32_t updatePointLight(void* kind, float delta, float total, const math::Matrix& world, const math::Matrix& inverseWorld);
int32_t updateWater(void* kind, float delta, float total, const math::Matrix& world, const math::Matrix& inverseWorld);

// The projection P with its near plane moved onto the world-space plane, for a camera with view V
// looking at the plane's mirror image: nothing below the water shows in the reflection.
math::Matrix clippedMirrorProjection(const math::Matrix& view, const math::Matrix& projection, const math::Plane& plane);

}  // namespace glowmere
