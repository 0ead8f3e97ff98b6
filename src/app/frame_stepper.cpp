/*
 * Steps update frames on the calling thread: each step computes the frame in the update slot,
 * records its slot and times, then swaps the slots and gives the next update frame its delta and
 * time.
 */
#include "app/frame_stepper.h"

#include "anim/sound_levels.h"
#include "app/update_frame.h"
#include "app/update_thread.h"
#include "core/frame_slots.h"

namespace glowmere {

namespace {

void setSampleLevels(float level) {
  for (std::atomic<float>& sample : sampleLevels) sample.store(level, std::memory_order_relaxed);
}

}  // namespace

SteppedFrames advanceFrame(float delta) {
  // The player's clock adds each frame's delta to a single-precision total.
  return advanceFrameTo(delta, updateTime + delta);
}

SteppedFrames advanceFrameTo(float delta, float nextTime) {
  computeUpdateFrame();
  // Taken before the swap, which changes the update slot and its times.
  const SteppedFrames computed{updateSlot, updateDelta, updateTime};
  swapFrameSlots(delta, nextTime);
  return computed;
}

SteppedFrames stepUpdateFrames(int frames, float delta, std::optional<float> levels) {
  // With zero frames, nothing is computed and the current update slot is returned.
  SteppedFrames last{updateSlot, updateDelta, updateTime};
  for (int frame = 0; frame < frames; ++frame) {
    if (levels) setSampleLevels(*levels);
    last = advanceFrame(delta);
  }
  return last;
}

}  // namespace glowmere
