// Stands in for the system's monotonic counter: defining both counter functions here keeps the
// program from linking the real ones.
#include "test_counter.h"

#include "platform/os/performance_counter.h"

namespace glowmere {

int64_t test_counter::now = 0;
int64_t test_counter::readCost = 0;

bool os::queryPerformanceCounter(int64_t& count) {
  count = test_counter::now;
  test_counter::now += test_counter::readCost;
  return true;
}

bool os::queryPerformanceFrequency(int64_t& ticksPerSecond) {
  ticksPerSecond = test_counter::ticksPerSecond;
  return true;
}

}  // namespace glowmere
