/*
 * Defines the shared slot numbers and frame times, starting in the state resetFrameSlots restores.
 */
#include "core/frame_slots.h"

namespace glowmere {

int32_t updateSlot = 0;
int32_t renderSlot = 1;
float updateDelta = 0.0f;
float updateTime = 0.0f;

void resetFrameSlots() {
  updateSlot = 0;
  renderSlot = 1;
  updateDelta = 0.0f;
  updateTime = 0.0f;
}

}  // namespace glowmere
