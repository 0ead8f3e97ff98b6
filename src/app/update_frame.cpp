#include "app/update_frame.h"

#include "anim/measure_loudness.h"

namespace glowmere {

void computeUpdateFrame() {
  // In order: the loudness and the global sound colour, the node tree, the views' draw lists and
  // culling volumes, then the visibility pass. Each of them works on the World; a program without
  // a World computes empty frames.
  measureLoudness();
}

}  // namespace glowmere
