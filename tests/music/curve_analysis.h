#pragma once

#include <array>
#include <functional>
#include <vector>

#include "music_playback.h"

namespace glowmere {

// Reading of a measured playback against the music's beat: 120 beats per minute, the first beat
// at the music's start.
inline constexpr double beatSeconds = 0.5;

// A stretch of music time, [start, end) seconds.
struct Span {
  double start;
  double end;
};

// What is read of each frame: its loudness, a component of its colour, ...
using FrameValue = std::function<double(const MeasuredFrame&)>;
inline double loudnessOf(const MeasuredFrame& frame) { return frame.loudness; }

// The mean of the value over the frames in the span.
double meanOver(const std::vector<MeasuredFrame>& frames, Span span, const FrameValue& value);
// The highest value in the span.
double highestIn(const std::vector<MeasuredFrame>& frames, Span span, const FrameValue& value);

// The share of the beats in the span on which the value rises by at least `rise`: its highest
// value in the first 0.15 s of the beat exceeds its lowest in the 0.1 s before the beat by that much.
double risingBeatShare(const std::vector<MeasuredFrame>& frames, Span span, double rise, const FrameValue& value);

// The value's mean course through a beat, over all beats of the span: the mean of each tenth.
std::array<double, 10> beatProfile(const std::vector<MeasuredFrame>& frames, Span span, const FrameValue& value);

}  // namespace glowmere
