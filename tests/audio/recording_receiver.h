#pragma once

#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/audio/mixed_output_receiver.h"

namespace glowmere {

// Keeps what the sound engine delivers: counts of blocks and the latest block's samples.
class RecordingReceiver : public audio::MixedOutputReceiver {
 public:
  void OnAudioDataReady(const void* data, int32_t byteCount, int32_t playbackRate) override {
    std::lock_guard lock(mutex_);
    ++blocks_;
    byteCount_ = byteCount;
    playbackRate_ = playbackRate;
    samples_.resize(static_cast<std::size_t>(byteCount) / 2);
    std::memcpy(samples_.data(), data, samples_.size() * 2);
    bool silent = true;
    for (int16_t sample : samples_) silent = silent && sample == 0;
    if (!silent) ++soundingBlocks_;
  }

  int blocks() const {
    std::lock_guard lock(mutex_);
    return blocks_;
  }
  int soundingBlocks() const {
    std::lock_guard lock(mutex_);
    return soundingBlocks_;
  }
  int32_t byteCount() const {
    std::lock_guard lock(mutex_);
    return byteCount_;
  }
  int32_t playbackRate() const {
    std::lock_guard lock(mutex_);
    return playbackRate_;
  }
  // True when every sample of the latest block has this value.
  bool latestBlockIsAll(int16_t value) const {
    std::lock_guard lock(mutex_);
    if (samples_.empty()) return false;
    for (int16_t sample : samples_) {
      if (sample != value) return false;
    }
    return true;
  }

 private:
  mutable std::mutex mutex_;
  int blocks_ = 0;
  int soundingBlocks_ = 0;
  int32_t byteCount_ = 0;
  int32_t playbackRate_ = 0;
  std::vector<int16_t> samples_;
};

}  // namespace glowmere
