/*
 * Defines the shared level array, every entry starting at zero.
 */
#include "anim/sound_levels.h"

namespace glowmere {

std::atomic<float> sampleLevels[sampleLevelCount] = {};

}  // namespace glowmere
