#include "platform/audio/decoded_playback.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/sound_output.h"

namespace glowmere::audio {

namespace {

constexpr int bytesPerFrame = outputChannels * static_cast<int>(sizeof(int16_t));

}  // namespace

void DecodedPlayback::start(const std::vector<int16_t>& samples, double seconds) {
  stop();
  samples_.assign(samples.begin(), samples.end());
  frames_ = static_cast<int64_t>(samples_.size()) / outputChannels;
  const double frame = std::round(std::max(seconds, 0.0) * outputRate);
  nextFrame_.store(static_cast<int64_t>(std::min(frame, static_cast<double>(frames_))), std::memory_order_relaxed);
  held_.store(false, std::memory_order_relaxed);
  // The mixer takes its audio lock to swap the hook: from here on, only the mixing thread moves
  // the next frame on.
  Mix_HookMusic(&DecodedPlayback::mix, this);
  started_ = true;
}

void DecodedPlayback::stop() {
  if (!started_) return;
  Mix_HookMusic(nullptr, nullptr);
  started_ = false;
}

bool DecodedPlayback::playing() const {
  return started_ && nextFrame_.load(std::memory_order_relaxed) < frames_;
}

double DecodedPlayback::position() const {
  return static_cast<double>(nextFrame_.load(std::memory_order_relaxed)) / outputRate;
}

void DecodedPlayback::mix(void* playback, uint8_t* block, int byteCount) {
  // The mixer has filled the block with silence; the music replaces its first frames.
  auto& self = *static_cast<DecodedPlayback*>(playback);
  if (self.held()) return;
  const int64_t next = self.nextFrame_.load(std::memory_order_relaxed);
  const int64_t count = std::min<int64_t>(byteCount / bytesPerFrame, self.frames_ - next);
  if (count <= 0) return;
  std::memcpy(block, self.samples_.data() + next * outputChannels, static_cast<std::size_t>(count) * bytesPerFrame);
  self.nextFrame_.store(next + count, std::memory_order_relaxed);
}

}  // namespace glowmere::audio
