#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/mixed_output_receiver.h"

namespace glowmere::capture {

// The sample frames of music that go through the level code before each frame, as many as the
// live player's level buffer holds.
inline constexpr int levelFrames = 256;

// Hands the receiver (the player's SoundOutputRec) the music heard from a frame's time on: the
// levelFrames sample frames of `music` from sample frame `begin`, silence where they fall before
// the music starts or after it ends. So a frame's loudness hears a beat that starts at its time,
// and the frame is in the picture when the beat is in the sound. Allocates nothing.
void feedFrameLevels(audio::MixedOutputReceiver& receiver, const std::vector<int16_t>& music, long long begin);

}  // namespace glowmere::capture
