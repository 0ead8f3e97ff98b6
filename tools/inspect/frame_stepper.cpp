/*
 * Runs the player's update step on the calling thread for a number of frames. Each frame after the
 * first swaps the frame slots with the running time before it is computed, and the shared update
 * slot and times are returned afterward.
 */
#include "frame_stepper.h"

#include "anim/sound_levels.h"
#include "app/frame_slots.h"
#include "app/update_frame.h"
#include "app/update_thread.h"

namespace glowmere::inspect {

namespace {

void setSampleLevels(float level) {
  for (std::atomic<float>& sample : sampleLevels) sample.store(level, std::memory_order_relaxed);
}

}  // namespace

SteppedFrames stepUpdateFrames(int frames, float delta, std::optional<float> levels) {
  // The player's clock adds each frame's delta to a single-precision total.
  float total = 0.0f;
  for (int frame = 0; frame < frames; ++frame) {
    // The first frame is computed without a swap, with the slots' starting delta and time.
    if (frame > 0) {
      // Summing in float drifts the same way the player's clock does; for example, 60 steps of
      // 1/60 need not add up to exactly 1.
      total = total + delta;
      swapFrameSlots(delta, total);
    }
    if (levels) setSampleLevels(*levels);
    computeUpdateFrame();
  }
  return {updateSlot, updateDelta, updateTime};
}

}  // namespace glowmere::inspect
