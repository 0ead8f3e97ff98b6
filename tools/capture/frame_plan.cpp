#include "frame_plan.h"

namespace glowmere::capture {

FramePlan planFrames(float from, float to, float fps) {
  const float delta = 1.0f / fps;
  FramePlan plan;
  float time = 0.0f;
  long long number = 0;
  // The same single-precision expressions as the capture loop's, so both pick the same frames.
  for (; time + delta * 0.5f < from; ++number) time = time + delta;
  plan.first = number;
  plan.firstTime = time;
  for (; time <= to + delta * 0.5f; ++number) time = time + delta;
  plan.count = number - plan.first;
  plan.endTime = time;
  return plan;
}

}  // namespace glowmere::capture
