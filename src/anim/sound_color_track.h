#pragma once

#include "anim/value_track.h"

namespace glowmere {

// The global sound colour: keys from general/soundcolor.txt, evaluated by the loudness step of
// every update frame. Meshes and probes that follow the sound take its render slot as their colour.
// Starts at (0, 0, 0, 0).
extern ColorTrack soundColorTrack;

}  // namespace glowmere
