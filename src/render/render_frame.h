#pragma once

#include "render/frame_marks.h"

namespace glowmere {

// Draws the render slot's frame on the main thread, then presents it and updates the title.
// `delta` is the duration of the frame the slot was computed for; `totalTime` the running time.
void renderFrame(float delta, float totalTime);

}  // namespace glowmere
