#pragma once

#include <cstdint>

namespace glowmere {

// Wall-clock seconds between two points of the main loop, from the high-resolution counter.
// Every counter read runs pinned to one fixed processor, so all values of a timer come from the
// same processor's view of the counter; the thread's affinity is restored after each read.
struct FrameTimer {
  using FrequencyQuery = bool (*)(int64_t& ticksPerSecond);

  FrameTimer();
  // Takes the counter frequency from the given query; -1.0 ticks per second when it fails.
  explicit FrameTimer(FrequencyQuery queryFrequency);

  void start();
  // Seconds since the last start (or since the counter's origin before any start).
  double elapsed();
  // Seconds since the last start, and starts again from that same reading: back-to-back laps add
  // up to the whole time, with no gap between a reading and the restart after it.
  double lap();

  int64_t startCount = 0;
  int64_t currentCount = 0;
  double ticksPerSecond = -1.0;
};

// The processor every counter read is pinned to: the lowest one the process was allowed to run on
// when the first read happened.
int frameTimerProcessor();

}  // namespace glowmere
