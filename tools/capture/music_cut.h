#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace glowmere::capture {

// The rate of the decoded music and of a video's sound track, sample frames per second.
inline constexpr int musicRate = 44100;

// Copies the music's sample frames [begin, begin + out.size() / 2) (interleaved stereo, 16 bits)
// into `out`; silence where they fall before the music starts or after it ends.
void cutMusic(const std::vector<int16_t>& music, long long begin, std::span<int16_t> out);

}  // namespace glowmere::capture
