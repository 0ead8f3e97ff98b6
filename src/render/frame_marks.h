#pragma once

namespace glowmere {

// When set, the frame calls it between its passes with the name of the work just finished, so that
// a profiler can put its timers between them: renderFrame before its first pass group ("start")
// and after each group ("point lights", "spot lights", "probes", "water", "main view", "flares",
// "post-processing", "present"), and the groups inside themselves after their larger steps
// ("spot lights: scene", "post-processing: glow blur", ...). Each name stands for the work since
// the mark before it: "post-processing" after its inner marks is what follows the last of them.
extern void (*framePassMark)(const char* group);

// Calls framePassMark when one is set.
inline void markFramePass(const char* group) {
  if (framePassMark != nullptr) framePassMark(group);
}

}  // namespace glowmere
