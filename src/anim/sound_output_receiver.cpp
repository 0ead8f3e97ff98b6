#include "anim/sound_output_receiver.h"

#include <algorithm>
#include <cstring>

#include "anim/sound_levels.h"

namespace glowmere {

namespace {

constexpr int32_t bytesPerFrame = 4;  // two channels of two bytes

}  // namespace

void SoundOutputRec::OnAudioDataReady(const void* data, int32_t byteCount, int32_t) {
  const int32_t frames = std::clamp<int32_t>(byteCount / bytesPerFrame, 0, static_cast<int32_t>(sampleLevelCount));
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (int32_t i = 0; i < frames; ++i) {
    uint16_t samples[2];  // the block need not be aligned for 16-bit reads
    std::memcpy(samples, bytes + i * bytesPerFrame, sizeof samples);
    const float level = static_cast<float>((samples[0] + samples[1]) / 131070.0 - 0.5);
    sampleLevels[i].store(level >= 0.0f ? level : 0.0f, std::memory_order_relaxed);
  }
}

}  // namespace glowmere
