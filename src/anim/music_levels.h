#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/mixed_output_receiver.h"

namespace glowmere {

// The rate of decoded music: 44100 frames per second, two interleaved 16-bit channels.
inline constexpr int decodedMusicRate = 44100;

// Hands the receiver (the level receiver, SoundOutputRec) the block the live output would have mixed just before `time`: the 256 sample
// frames of `music` that end at `time`, silence where they fall outside it. Headless players (the
// capture tool, a player starting at a later time) take the loudness of each frame from it.
void feedMusicLevels(audio::MixedOutputReceiver& receiver, const std::vector<int16_t>& music, float time);

}  // namespace glowmere
