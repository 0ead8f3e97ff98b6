/*
 * Hands a mixed-output receiver the 256 stereo frames of decoded music that end at a given time,
 * as one live block would.
 */
#include "anim/music_levels.h"

#include <array>
#include <cstddef>

namespace glowmere {

namespace {

constexpr int levelFrames = 256;

}  // namespace

void feedMusicLevels(audio::MixedOutputReceiver& receiver, const std::vector<int16_t>& music, float time) {
  std::array<int16_t, 2 * levelFrames> window{};
  // Time 1.0 gives end 44100, so the window reads frames 43844 to 44099.
  const auto end = static_cast<long long>(static_cast<double>(time) * decodedMusicRate);
  const auto musicFrames = static_cast<long long>(music.size() / 2);
  for (int i = 0; i < levelFrames; ++i) {
    const long long frame = end - levelFrames + i;
    // Frames before the start or past the end stay zero, silence.
    if (frame < 0 || frame >= musicFrames) continue;
    window[static_cast<std::size_t>(2 * i)] = music[static_cast<std::size_t>(2 * frame)];
    window[static_cast<std::size_t>(2 * i + 1)] = music[static_cast<std::size_t>(2 * frame + 1)];
  }
  receiver.OnAudioDataReady(window.data(), static_cast<int32_t>(sizeof window), decodedMusicRate);
}

}  // namespace glowmere
