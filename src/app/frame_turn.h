#pragma once

#include <cstdint>
#include <vector>

#include "app/frame_stepper.h"
#include "app/frame_timer.h"

namespace glowmere {

// The main loop's frame times: this turn's and the previous turn's. All zero before the first turn.
struct FrameClock {
  float delta = 0.0f;
  float total = 0.0f;
  float previousDelta = 0.0f;
  float previousTotal = 0.0f;
};

// Advances the clock from the timer (and restarts it).
void advanceFrameClock(FrameClock& clock, FrameTimer& timer);

// A section played over and over: when the scene reaches `end` it is built anew and brought to
// `start`, and the music jumps back with it. `music` is the decoded music the jump takes its
// loudness from.
struct SceneLoop {
  float start = 0.0f;
  float end = 0.0f;
  const std::vector<int16_t>* music = nullptr;
};

// Sets the clock to go on from the frame the update thread computes next (after a jump).
void resumeFrameClock(FrameClock& clock, const SteppedFrames& shown);

// One frame turn of the main loop: times, resize check, handshake, render of the slot just
// finished with the times it was computed with; with a loop, the jump back at its end. A negative
// result ends the program.
int32_t runFrameTurn(FrameClock& clock, FrameTimer& timer, const SceneLoop* loop = nullptr);

}  // namespace glowmere
