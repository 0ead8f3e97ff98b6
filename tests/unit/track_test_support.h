#pragma once

#include "anim/loudness.h"
#include "app/engine_state.h"
#include "core/frame_slots.h"

namespace glowmere {

// Plays the part of the frame handshake for track tests: each frame evaluates into the update
// slot, then the slots swap, so the next frame reads the previous one as its render slot.
class FrameStepper {
 public:
  FrameStepper() { resetEngineState(); }
  ~FrameStepper() { resetEngineState(); }

  // Evaluates one frame and returns the value written for it.
  template <typename Track>
  auto step(Track& track, float delta) {
    evaluate(track, delta);
    const auto written = track.value[updateSlot];
    std::swap(updateSlot, renderSlot);
    return written;
  }
};

}  // namespace glowmere
