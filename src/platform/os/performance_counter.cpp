/*
 * Reads the monotonic clock in nanoseconds, so the frequency is always a billion ticks per second.
 */
#include "platform/os/performance_counter.h"

#include <time.h>

namespace glowmere::os {

namespace {
constexpr int64_t nanosecondsPerSecond = 1'000'000'000;
}

bool queryPerformanceCounter(int64_t& count) {
  timespec now{};
  if (clock_gettime(CLOCK_MONOTONIC, &now) != 0) return false;
  // A reading of 1.5 s, with tv_sec 1 and tv_nsec 500000000, gives 1500000000.
  count = static_cast<int64_t>(now.tv_sec) * nanosecondsPerSecond + now.tv_nsec;
  return true;
}

bool queryPerformanceFrequency(int64_t& ticksPerSecond) {
  timespec resolution{};
  if (clock_getres(CLOCK_MONOTONIC, &resolution) != 0) return false;
  ticksPerSecond = nanosecondsPerSecond;
  return true;
}

}  // namespace glowmere::os
