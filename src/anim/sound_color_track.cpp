/*
 * Defines the global sound colour track, with all four components zero.
 */
#include "anim/sound_color_track.h"

namespace glowmere {

ColorTrack soundColorTrack{math::Color{0.0f, 0.0f, 0.0f, 0.0f}};

}  // namespace glowmere
