#pragma once

#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/audio/mixed_output_receiver.h"

namespace glowmere {

// Keeps a copy of each mixed block that is not all silence (the first `kept` of them, in order),
// and counts every block.
class BlockRecorder : public audio::MixedOutputReceiver {
 public:
  using Block = std::vector<int16_t>;
  static constexpr std::size_t kept = 64;

  void OnAudioDataReady(const void* data, int32_t byteCount, int32_t) override {
    std::lock_guard lock(mutex_);
    ++blocks_;
    Block block(static_cast<std::size_t>(byteCount) / sizeof(int16_t));
    std::memcpy(block.data(), data, block.size() * sizeof(int16_t));
    bool silent = true;
    for (int16_t sample : block) silent = silent && sample == 0;
    if (!silent && sounding_.size() < kept) sounding_.push_back(std::move(block));
  }

  int blocks() const {
    std::lock_guard lock(mutex_);
    return blocks_;
  }
  std::vector<Block> sounding() const {
    std::lock_guard lock(mutex_);
    return sounding_;
  }
  std::size_t soundingCount() const {
    std::lock_guard lock(mutex_);
    return sounding_.size();
  }
  // Forgets the sounding blocks kept so far.
  void clear() {
    std::lock_guard lock(mutex_);
    sounding_.clear();
  }

 private:
  mutable std::mutex mutex_;
  int blocks_ = 0;
  std::vector<Block> sounding_;
};

}  // namespace glowmere
