#pragma once

#include <cstdint>

namespace glowmere::os {

// A monotonic high-resolution counter. Both return false when the value cannot be read.
bool queryPerformanceCounter(int64_t& count);
bool queryPerformanceFrequency(int64_t& ticksPerSecond);

}  // namespace glowmere::os
