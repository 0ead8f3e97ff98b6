#pragma once

#include <cstdint>

#include "platform/math/matrix.h"

namespace glowmere {

// The identity matrix, for views without a mirror.
inline const math::Matrix identityMatrix = math::matrixIdentity();

}  // namespace glowmere
