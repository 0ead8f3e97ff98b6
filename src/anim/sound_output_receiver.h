#pragma once

#include <cstdint>

#include "platform/audio/mixed_output_receiver.h"

namespace glowmere {

// Turns each mixed-output block into sample levels (sampleLevels).
class SoundOutputRec : public audio::MixedOutputReceiver {
 public:
  ~SoundOutputRec() override = default;
  // Levels of the block's first frames, at most 256: a frame's two 16-bit samples are read as
  // unsigned numbers l and r, and its level is (l + r) / 131070 - 0.5, or 0 where that is
  // negative. Entries beyond the block's frames keep their earlier values. The rate is not used.
  void OnAudioDataReady(const void* data, int32_t byteCount, int32_t playbackRate) override;
};

}  // namespace glowmere
