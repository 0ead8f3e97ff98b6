/*
 * Passes the receiver one zero-padded levelFrames block of stereo music starting at a given sample
 * frame.
 */
#include "frame_levels.h"

#include <array>

#include "music_cut.h"

namespace glowmere::capture {

void feedFrameLevels(audio::MixedOutputReceiver& receiver, const std::vector<int16_t>& music, long long begin) {
  std::array<int16_t, 2 * levelFrames> block{};
  cutMusic(music, begin, block);
  // The length is in bytes: 2 × 256 samples × 2 bytes = 1024.
  receiver.OnAudioDataReady(block.data(), static_cast<int32_t>(sizeof block), musicRate);
}

}  // namespace glowmere::capture
