#include "app/engine_state.h"

#include <atomic>

#include "anim/loudness.h"
#include "anim/sound_levels.h"
#include "core/frame_slots.h"
#include "core/globals.h"

namespace glowmere {

void resetEngineState() {
  resetFrameSlots();
  loudness[0] = loudness[1] = 0.0f;
  for (std::atomic<float>& level : sampleLevels) level.store(0.0f);
  clientWidth = 1024;
  clientHeight = 768;
}

}  // namespace glowmere
