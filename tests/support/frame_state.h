#pragma once

#include <atomic>

#include "anim/loudness.h"
#include "anim/sound_levels.h"
#include "core/frame_slots.h"
#include "core/globals.h"

namespace glowmere {

// Puts the frame state the tests share back as the program starts with it, so that no test sees
// what the one before left: slot 0 updating with delta and time 0, no loudness in either slot,
// silent sound levels and the window's initial client size.
inline void resetFrameState() {
  resetFrameSlots();
  loudness[0] = loudness[1] = 0.0f;
  for (std::atomic<float>& level : sampleLevels) level.store(0.0f);
  clientWidth = 1024;
  clientHeight = 768;
}

}  // namespace glowmere
