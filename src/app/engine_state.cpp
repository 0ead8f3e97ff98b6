/*
 * Clears the shared frame slots, both loudness slots and every sample level to silence.
 */
#include "app/engine_state.h"

#include <atomic>

#include "anim/loudness.h"
#include "anim/sound_levels.h"
#include "core/frame_slots.h"

namespace glowmere {

void resetEngineState() {
  resetFrameSlots();
  loudness[0] = loudness[1] = 0.0f;
  for (std::atomic<float>& level : sampleLevels) level.store(0.0f);
}

}  // namespace glowmere
