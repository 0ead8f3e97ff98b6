#pragma once

#include <nlohmann/json.hpp>

#include "app/frame_stepper.h"
#include "world/world.h"

namespace glowmere::inspect {

// The World after the stepped frames, as JSON: the frame times, the views with their draw lists of
// the last computed slot, the nodes in depth-first order, the main camera, the loudness and the
// sound colour.
nlohmann::ordered_json reportScene(const World& world, const SteppedFrames& frames, uint32_t renderWidth,
                                   uint32_t renderHeight);

}  // namespace glowmere::inspect
