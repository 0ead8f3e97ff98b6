#pragma once

#include <cstdint>

namespace glowmere {

// Every per-frame value exists twice, indexed by a slot number. The update thread writes the
// updateSlot half of the frame it computes (and may read the renderSlot half as the previous
// frame's value); the main thread renders from the renderSlot half. The two always differ and
// change roles only inside frameHandshake, while the update thread is blocked.
extern int32_t updateSlot;
extern int32_t renderSlot;

// Frame times handed to the update thread by the last handshake: the seconds since the previous
// frame and the scene time of the frame it computes.
extern float updateDelta;
extern float updateTime;

// The state before the first update frame: it goes into slot 0 with delta 0 and time 0.
void resetFrameSlots();

}  // namespace glowmere
