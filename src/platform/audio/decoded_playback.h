#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

namespace glowmere::audio {

// Music played from samples decoded beforehand (interleaved stereo signed 16-bit at the output's
// rate, as decodeMusicFile gives them) in place of the mixer's own music: its hook copies the
// samples into each mixed block from a frame of our choosing. It can therefore start at any
// time into the music, whatever the file's format and whether or not its decoder can seek, and
// it knows exactly how far it has played. The mixed-output receiver gets its blocks like any other.
class DecodedPlayback {
 public:
  DecodedPlayback() = default;
  DecodedPlayback(const DecodedPlayback&) = delete;
  DecodedPlayback& operator=(const DecodedPlayback&) = delete;
  ~DecodedPlayback() { stop(); }

  // Plays a copy of `samples` once from `seconds` into them (from the start for a negative time,
  // to nothing past their end), in place of whatever the mixer's music was. Not held.
  void start(const std::vector<int16_t>& samples, double seconds);
  // Takes the hook from the mixer; the samples stay (their memory is kept for the next start).
  // When it returns, the mixing thread no longer reads them. Nothing happens when not started.
  void stop();

  // While held, the blocks are silent and the music stands where it is.
  void hold(bool held) { held_.store(held, std::memory_order_relaxed); }
  bool held() const { return held_.load(std::memory_order_relaxed); }

  bool started() const { return started_; }
  // Started and not played to its end (held or not).
  bool playing() const;
  // The seconds into the music of the next frame to be mixed.
  double position() const;

 private:
  // The mixer's music hook, on SDL's audio thread with the audio lock held.
  static void mix(void* playback, uint8_t* block, int byteCount);

  std::vector<int16_t> samples_;
  int64_t frames_ = 0;
  // Written by the mixing thread while started, by the caller while stopped.
  std::atomic<int64_t> nextFrame_{0};
  std::atomic<bool> held_{false};
  bool started_ = false;
};

}  // namespace glowmere::audio
