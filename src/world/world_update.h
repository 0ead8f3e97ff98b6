#pragma once

#include "world/world.h"

namespace glowmere {

// The update thread's work on the scene for one frame, into the update slot: the node tree (which
// runs the kinds' updates and so decides which views are active), the culling volumes and emptied
// draw lists of the main view and the active views, then the visibility pass that fills the lists.
void updateWorldFrame(World& world);

}  // namespace glowmere
