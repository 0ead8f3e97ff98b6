#pragma once

namespace glowmere::capture {

// The frames a capture draws. Frame n has the time t(n): 0 for frame 0, then the running
// single-precision total of 1/fps, as the player's clock adds up its steps. The frames drawn are
// those with t(n) + half a step >= from and t(n) <= to + half a step, numbered from time 0, so
// that captures of adjoining intervals share no frame and miss none.
struct FramePlan {
  long long first = 0;     // number of the first frame drawn
  long long count = 0;     // frames drawn
  float firstTime = 0.0f;  // t(first)
  float endTime = 0.0f;    // t(first + count): where the drawn interval ends
};

FramePlan planFrames(float from, float to, float fps);

}  // namespace glowmere::capture
