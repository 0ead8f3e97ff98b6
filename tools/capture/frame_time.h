#pragma once

#include <cstdint>

namespace glowmere::capture {

// A capture's frame rate as a fraction of whole numbers, numerator / denominator frames per
// second (30/1, 30000/1001), so that frame times are exact at any rate.
struct FrameRate {
  int64_t numerator = 30;
  int64_t denominator = 1;
};

// The rate for a number of frames per second given in decimals (the --fps value): thousandths at
// most, as a reduced fraction (29.97 is 2997/100).
FrameRate frameRateOf(double fps);

// The time of frame n: n * denominator / numerator seconds, worked out for each frame from n, never
// added up, so that frame 108000 at 30 frames per second is at 3600 s exactly.
double frameTime(long long frame, FrameRate rate);

// The length of one frame in seconds: denominator / numerator.
double frameStep(FrameRate rate);

// The music's sample frame at frame n's time: the whole number of sample frames at `sampleRate`
// before it, floor(n * denominator * sampleRate / numerator), in integers.
long long sampleFrameOf(long long frame, FrameRate rate, int sampleRate);

}  // namespace glowmere::capture
