#include "anim/loudness.h"

namespace glowmere {

float loudness[2] = {0.0f, 0.0f};

}  // namespace glowmere
