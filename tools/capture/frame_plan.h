#pragma once

#include "frame_time.h"

namespace glowmere::capture {

// The frames a capture draws, numbered from time 0: frame n has the time n / fps (frameTime). The
// first is the frame nearest to `from`, the last the frame nearest to `to`; a time halfway between
// two frames counts for the earlier one. So a frame belongs to exactly one of two adjoining
// intervals, the first ending at `to` and the next starting one step later: pieces captured apart
// share no frame and miss none.
struct FramePlan {
  long long first = 0;  // number of the first frame drawn
  long long count = 0;  // frames drawn
};

FramePlan planFrames(double from, double to, FrameRate rate);

}  // namespace glowmere::capture
