#pragma once

namespace glowmere {

// Draws the render slot's frame on the main thread, then presents it and updates the title.
// `delta` is the duration of the frame the slot was computed for; `totalTime` the running time.
void renderFrame(float delta, float totalTime);

// When set, renderFrame calls it before its first pass group and after each group with the
// group's name ("start", "point lights", "spot lights", "probes", "water", "main view", "flares",
// "post-processing", "present"), so that a profiler can put its timers between them.
extern void (*framePassMark)(const char* group);

}  // namespace glowmere
