/*
 * Replays decoded music without real time through the program's own level receiver and loudness
 * step. measurePlayback resets the global engine state and then works frame by frame. Each frame
 * it hands the receiver every silence-padded output block whose start time has passed, measures,
 * and records the update slot's loudness and colour. Only after that does it swap the frame slots.
 */
#include "music_playback.h"

#include <algorithm>
#include <cstring>

#include "anim/loudness.h"
#include "anim/measure_loudness.h"
#include "anim/sound_color_track.h"
#include "anim/sound_levels.h"
#include "anim/sound_output_receiver.h"
#include "app/engine_state.h"
#include "app/update_thread.h"
#include "core/frame_slots.h"
#include "platform/audio/music_decoder.h"
#include "platform/audio/sound_output.h"

namespace glowmere {

namespace {

constexpr int outputRate = audio::outputRate;
constexpr int64_t blockFrames = audio::outputBlockFrames;

}  // namespace

DecodedMusic decodeMusic(const std::string& path, std::string& error) {
  DecodedMusic music;
  // The error text is filled by the decoder; the music is returned either way, with no samples
  // when decoding fails.
  audio::decodeMusicFile(path, music.samples, error);
  return music;
}

std::vector<MeasuredFrame> measurePlayback(const DecodedMusic& music, double framesPerSecond, double trailingSeconds,
                                           int64_t leadFrames) {
  // Clears shared state first, so the loudness measured starts from 0 rather than from an earlier
  // run.
  resetEngineState();
  const auto delta = static_cast<float>(1.0 / framesPerSecond);
  updateDelta = delta;

  SoundOutputRec receiver;
  std::vector<int16_t> block(blockFrames * 2);
  const int64_t totalFrames = leadFrames + music.frames() + static_cast<int64_t>(trailingSeconds * outputRate);
  // Rounded up, so a part block at the end is still mixed: 2049 frames in blocks of 1024 give 3.
  const int64_t blockCount = (totalFrames + blockFrames - 1) / blockFrames;
  int64_t nextBlock = 0;

  std::vector<MeasuredFrame> frames;
  // Truncated. For example, 88200 frames at 44100 a second, measured 60 times a second, give 120
  // frames.
  const auto frameCount = static_cast<int64_t>(static_cast<double>(totalFrames) / outputRate * framesPerSecond);
  frames.reserve(static_cast<size_t>(frameCount));
  // A block is mixed once its start time is reached. At 60 frames a second, with blocks of 1024 at
  // 44100, block 1 starts at 0.0232 s, so frame 1 (0.0167 s) mixes nothing new.
  for (int64_t frame = 0; frame < frameCount; ++frame) {
    const double now = static_cast<double>(frame) / framesPerSecond;
    // Mix every block whose time has come: the music's frames, silence around them.
    while (nextBlock < blockCount && static_cast<double>(nextBlock * blockFrames) / outputRate <= now) {
      for (int64_t i = 0; i < blockFrames; ++i) {
        // Negative during the lead. With leadFrames 2048 and blocks of 1024, blocks 0 and 1 are
        // all silence.
        const int64_t musicFrame = nextBlock * blockFrames + i - leadFrames;
        const bool inMusic = musicFrame >= 0 && musicFrame < music.frames();
        block[2 * i] = inMusic ? music.samples[2 * musicFrame] : 0;
        block[2 * i + 1] = inMusic ? music.samples[2 * musicFrame + 1] : 0;
      }
      // The size is in bytes: two 16-bit samples per frame, so 4096 bytes for 1024 frames.
      receiver.OnAudioDataReady(block.data(), static_cast<int32_t>(block.size() * sizeof(int16_t)), outputRate);
      ++nextBlock;
    }
    measureLoudness();
    // Read before the swap, so the values are this frame's. Times during the lead are negative.
    frames.push_back({now - static_cast<double>(leadFrames) / outputRate, loudness[updateSlot], soundColorTrack.value[updateSlot]});
    swapFrameSlots(delta, static_cast<float>(now) + delta);
  }
  return frames;
}

}  // namespace glowmere
