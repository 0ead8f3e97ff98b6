/*
 * Update frames start in slot 0 while renderers draw slot 1.
 */
#include "app/frame_slots.h"

namespace glowmere {

int32_t updateSlot = 0;
int32_t renderSlot = 1;

}  // namespace glowmere
