/*
 * Copies a window of interleaved stereo samples out of the music, writing zeros for every sample
 * frame that falls outside it.
 */
#include "music_cut.h"

namespace glowmere::capture {

void cutMusic(const std::vector<int16_t>& music, long long begin, std::span<int16_t> out) {
  const auto musicFrames = static_cast<long long>(music.size() / 2);
  const auto frames = static_cast<long long>(out.size() / 2);
  for (long long i = 0; i < frames; ++i) {
    const long long frame = begin + i;
    // A negative begin, before the music starts, gives silence for those frames.
    const bool inside = frame >= 0 && frame < musicFrames;
    out[static_cast<size_t>(2 * i)] = inside ? music[static_cast<size_t>(2 * frame)] : 0;
    out[static_cast<size_t>(2 * i + 1)] = inside ? music[static_cast<size_t>(2 * frame + 1)] : 0;
  }
}

}  // namespace glowmere::capture
