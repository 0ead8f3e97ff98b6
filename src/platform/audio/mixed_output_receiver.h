#pragma once

#include <cstdint>

namespace glowmere::audio {

// Receives every block of the sound engine's mixed output just before it goes to the output
// device, on the engine's mixing thread. A block is a run of sample frames of two signed 16-bit
// channels each, left then right, in the machine's byte order; byteCount is its length in bytes and
// playbackRate the frames per second. The receiver must not block: the output waits for it.
class MixedOutputReceiver {
 public:
  virtual ~MixedOutputReceiver() = default;
  virtual void OnAudioDataReady(const void* data, int32_t byteCount, int32_t playbackRate) = 0;
};

}  // namespace glowmere::audio
