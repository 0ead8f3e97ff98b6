#pragma once

#include <cstdint>

#include "platform/math/matrix.h"

namespace glowmere {

// A copy of the renderer's render size (the window's size times the render scale) for scene
// set-up, which makes the main view and the water's mirror views for it. Written only by
// setRenderSize (render/renderer.h), before start-up or between two frames.
extern uint32_t clientWidth;
extern uint32_t clientHeight;

// The identity matrix, for views without a mirror.
inline const math::Matrix identityMatrix = math::matrixIdentity();

}  // namespace glowmere
