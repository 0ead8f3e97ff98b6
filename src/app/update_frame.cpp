#include "app/update_frame.h"

#include "anim/measure_loudness.h"
#include "world/world.h"
#include "world/world_update.h"

namespace glowmere {

void computeUpdateFrame() {
  // The loudness and the sound colour come first: every sound-driven track of the frame reads it.
  measureLoudness();
  if (theWorld != nullptr) updateWorldFrame(*theWorld);
}

}  // namespace glowmere
