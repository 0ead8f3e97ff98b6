#pragma once

#include <cstdint>

namespace glowmere::test_counter {

// The monotonic counter of the test program that links test_counter.cpp in place of the
// system's: nanoseconds that the test sets and moves on. Every read returns the count, then moves
// it on by readCost, as time passes while a real counter is read.
inline constexpr int64_t ticksPerSecond = 1'000'000'000;
extern int64_t now;
extern int64_t readCost;

}  // namespace glowmere::test_counter
