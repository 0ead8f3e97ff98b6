#pragma once

#include <chrono>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/audio/mixed_output_receiver.h"

namespace glowmere {

// Keeps what the sound engine delivers: counts of blocks, the latest block's samples and when the
// first blocks arrived.
class RecordingReceiver : public audio::MixedOutputReceiver {
 public:
  static constexpr std::size_t timedBlocks = 256;

  RecordingReceiver() { arrivals_.reserve(timedBlocks); }

  void OnAudioDataReady(const void* data, int32_t byteCount, int32_t playbackRate) override {
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(mutex_);
    ++blocks_;
    if (arrivals_.size() < timedBlocks) arrivals_.push_back(now);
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
  // Seconds between the arrivals of two blocks, counted from 0; both must be among the first
  // timedBlocks and have arrived.
  double secondsBetween(int first, int last) const {
    std::lock_guard lock(mutex_);
    return std::chrono::duration<double>(arrivals_.at(static_cast<std::size_t>(last)) -
                                         arrivals_.at(static_cast<std::size_t>(first)))
        .count();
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
  std::vector<std::chrono::steady_clock::time_point> arrivals_;
};

}  // namespace glowmere
