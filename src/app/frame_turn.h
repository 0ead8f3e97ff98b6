#pragma once

#include <cstdint>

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

// One frame turn of the main loop: times, resize check, handshake, render of the slot just
// finished with the times it was computed with. A negative result ends the program.
int32_t runFrameTurn(FrameClock& clock, FrameTimer& timer);

}  // namespace glowmere
