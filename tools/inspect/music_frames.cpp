/*
 * Decodes the whole music file once. Then, for each frame, it feeds the receiver the music's
 * levels at the current update time and advances one frame, keeping the last frame's slot and
 * times in `last`.
 */
#include "music_frames.h"

#include <cstdint>
#include <vector>

#include "anim/music_levels.h"
#include "anim/sound_output_receiver.h"
#include "core/frame_slots.h"
#include "platform/audio/music_decoder.h"

namespace glowmere::inspect {

bool stepMusicFrames(const std::string& musicFile, int frames, float delta, SteppedFrames& last, std::string& error) {
  std::vector<int16_t> music;
  // A decoding failure returns before any frame is computed, with the reason already in `error`.
  if (!audio::decodeMusicFile(musicFile, music, error)) return false;
  SoundOutputRec receiver;
  for (int frame = 0; frame < frames; ++frame) {
    // The time of the frame about to be computed.
    feedMusicLevels(receiver, music, updateTime);
    // Each call overwrites `last`, so it ends up holding the final frame.
    last = advanceFrame(delta);
  }
  return true;
}

}  // namespace glowmere::inspect
