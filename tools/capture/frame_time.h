#pragma once

#include <cstdint>

#include "frame_rate.h"

namespace glowmere::capture {

// The time of frame n: n * den / num seconds, worked out for each frame from n, never
// added up, so that frame 108000 at 30 frames per second is at 3600 s exactly.
double frameTime(long long frame, FrameRate rate);

// The length of one frame in seconds: den / num.
double frameStep(FrameRate rate);

// The music's sample frame at frame n's time: the whole number of sample frames at `sampleRate`
// before it, floor(n * den * sampleRate / num), in integers.
long long sampleFrameOf(long long frame, FrameRate rate, int sampleRate);

}  // namespace glowmere::capture
