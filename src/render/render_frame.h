#pragma once

#include "render/frame_marks.h"

namespace glowmere {

// Draws the render slot's frame on the main thread, then presents it and updates the title.
// `delta` is the duration of the frame the slot was computed for; `totalTime` the running time;
// `frameSeconds` the wall-clock time of the last frame, whose rate the title shows.
void renderFrame(float delta, float totalTime, float frameSeconds);
// For frames stepped at a fixed rate (the tools): the title shows the step.
inline void renderFrame(float delta, float totalTime) { renderFrame(delta, totalTime, delta); }

}  // namespace glowmere
