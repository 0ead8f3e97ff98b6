/*
 * Reduces a chosen value of time-ordered measured frames over a window of music time. Every
 * function finds its window's first frame by binary search and walks on while frames stay before
 * the end, so frames must be sorted by time. The results are a mean, a maximum, the share of beats
 * on which the value rises, and a mean per tenth of a beat. An empty window gives 0, or -infinity
 * from highestIn.
 */
#include "curve_analysis.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace glowmere {

namespace {

// Calls visit(frame) for each frame in [start, end); the frames are in time order.
template <typename Visit>
void forFramesIn(const std::vector<MeasuredFrame>& frames, double start, double end, Visit visit) {
  // lower_bound needs the frames in ascending time; it yields the first frame at or after start.
  auto first = std::lower_bound(frames.begin(), frames.end(), start,
                                [](const MeasuredFrame& frame, double time) { return frame.time < time; });
  for (auto it = first; it != frames.end() && it->time < end; ++it) visit(*it);
}

}  // namespace

double meanOver(const std::vector<MeasuredFrame>& frames, Span span, const FrameValue& value) {
  double sum = 0.0;
  int count = 0;
  forFramesIn(frames, span.start, span.end, [&](const MeasuredFrame& frame) {
    sum += value(frame);
    ++count;
  });
  return count > 0 ? sum / count : 0.0;
}

double highestIn(const std::vector<MeasuredFrame>& frames, Span span, const FrameValue& value) {
  double highest = -std::numeric_limits<double>::infinity();
  forFramesIn(frames, span.start, span.end, [&](const MeasuredFrame& frame) { highest = std::max(highest, value(frame)); });
  return highest;
}

double risingBeatShare(const std::vector<MeasuredFrame>& frames, Span span, double rise, const FrameValue& value) {
  int beats = 0;
  int rising = 0;
  // The 1e-9 keeps a beat that lands on span.end through accumulated rounding out of the count.
  for (double beat = span.start; beat < span.end - 1e-9; beat += beatSeconds) {
    double before = std::numeric_limits<double>::infinity();
    double after = -std::numeric_limits<double>::infinity();
    forFramesIn(frames, beat - 0.1, beat, [&](const MeasuredFrame& frame) { before = std::min(before, value(frame)); });
    forFramesIn(frames, beat, beat + 0.15, [&](const MeasuredFrame& frame) { after = std::max(after, value(frame)); });
    ++beats;
    // With no frames before the beat, before stays +infinity and the beat counts as not rising.
    if (after - before >= rise) ++rising;
  }
  return beats > 0 ? static_cast<double>(rising) / beats : 0.0;
}

std::array<double, 10> beatProfile(const std::vector<MeasuredFrame>& frames, Span span, const FrameValue& value) {
  std::array<double, 10> sums{};
  std::array<int, 10> counts{};
  forFramesIn(frames, span.start, span.end, [&](const MeasuredFrame& frame) {
    // Phase is taken from time 0, not from the span's start: at 10.37 s the remainder is 0.37, the
    // phase 0.74 and the tenth 7.
    const double phase = std::fmod(frame.time, beatSeconds) / beatSeconds;
    // The clamp keeps the index in 0..9, also for negative times, whose remainder is negative.
    const auto tenth = static_cast<size_t>(std::clamp(static_cast<int>(phase * 10.0), 0, 9));
    sums[tenth] += value(frame);
    ++counts[tenth];
  });
  std::array<double, 10> profile{};
  for (size_t i = 0; i < profile.size(); ++i) profile[i] = counts[i] > 0 ? sums[i] / counts[i] : 0.0;
  return profile;
}

}  // namespace glowmere
