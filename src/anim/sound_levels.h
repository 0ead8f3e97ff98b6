#pragma once

#include <atomic>
#include <cstddef>

namespace glowmere {

inline constexpr std::size_t sampleLevelCount = 256;

// The level of each sample frame at the start of the most recent mixed-output blocks, each >= 0.
// The sound engine's mixing thread writes them and the update thread sums them, without a lock:
// each entry is an atomic float accessed with relaxed order, so a sum may take entries from two
// different blocks but never a torn value.
extern std::atomic<float> sampleLevels[sampleLevelCount];

}  // namespace glowmere
