/*
 * Reads the performance counter with the calling thread pinned to one processor, chosen once, so
 * every reading of a timer comes from the same processor; each call restores the thread's previous
 * affinity.
 */
#include "app/frame_timer.h"

#include "platform/os/performance_counter.h"
#include "platform/os/thread_affinity.h"

namespace glowmere {

namespace {

void readPinned(int64_t& count) {
  const os::AffinityMask previous =
      os::setCurrentThreadAffinity(os::AffinityMask::single(frameTimerProcessor()));
  os::queryPerformanceCounter(count);
  os::setCurrentThreadAffinity(previous);
}

}  // namespace

int frameTimerProcessor() {
  // Fixed on the first call, as the lowest processor in that calling thread's affinity.
  static const int processor = os::currentThreadAffinity().lowestProcessor();
  return processor;
}

FrameTimer::FrameTimer() : FrameTimer(&os::queryPerformanceFrequency) {}

FrameTimer::FrameTimer(FrequencyQuery queryFrequency) {
  int64_t frequency = 0;
  // A failed frequency query leaves -1, so every elapsed time comes out negative.
  ticksPerSecond = queryFrequency(frequency) ? static_cast<double>(frequency) : -1.0;
}

void FrameTimer::start() { readPinned(startCount); }

double FrameTimer::elapsed() {
  readPinned(currentCount);
  return static_cast<double>(currentCount - startCount) / ticksPerSecond;
}

double FrameTimer::lap() {
  const double seconds = elapsed();
  // The next lap counts from the reading just taken, so no ticks fall between laps.
  startCount = currentCount;
  return seconds;
}

}  // namespace glowmere
