#pragma once

#include "render/renderer.h"

namespace glowmere {

// Draws the render slot's frame on the main thread with the renderer, then presents it and updates
// the title. `delta` is the duration of the frame the slot was computed for; `totalTime` the
// running time; `frameSeconds` the wall-clock time of the last frame, whose rate the title shows.
void renderFrame(Renderer& renderer, float delta, float totalTime, float frameSeconds);
// For frames stepped at a fixed rate (the tools): the title shows the step.
inline void renderFrame(Renderer& renderer, float delta, float totalTime) {
  renderFrame(renderer, delta, totalTime, delta);
}

}  // namespace glowmere
