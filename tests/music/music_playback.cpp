#include "music_playback.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "anim/loudness.h"
#include "anim/measure_loudness.h"
#include "anim/sound_color_track.h"
#include "anim/sound_levels.h"
#include "anim/sound_output_receiver.h"
#include "app/frame_slots.h"
#include "app/update_thread.h"

namespace glowmere {

namespace {

constexpr int outputRate = 44100;
constexpr int64_t blockFrames = 1024;

}  // namespace

DecodedMusic decodeMusic(const std::string& path, std::string& error) {
  DecodedMusic music;
  // Decoding needs no sound card: SDL's silent output is chosen whatever the system has.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!started) {
    error = std::string("no audio: ") + SDL_GetError();
    return music;
  }
  // The chunk loader decodes into the format the mixer was opened with; no changes allowed.
  if (Mix_OpenAudioDevice(outputRate, AUDIO_S16SYS, 2, static_cast<int>(blockFrames), nullptr, 0) != 0) {
    error = std::string("cannot open the mixer: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return music;
  }
  if (Mix_Chunk* chunk = Mix_LoadWAV(path.c_str())) {
    music.samples.resize(chunk->alen / sizeof(int16_t));
    std::memcpy(music.samples.data(), chunk->abuf, music.samples.size() * sizeof(int16_t));
    Mix_FreeChunk(chunk);
  } else {
    error = std::string("cannot decode ") + path + ": " + Mix_GetError();
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return music;
}

std::vector<MeasuredFrame> measurePlayback(const DecodedMusic& music, double framesPerSecond, double trailingSeconds,
                                           int64_t leadFrames) {
  for (std::atomic<float>& level : sampleLevels) level.store(0.0f);
  loudness[0] = loudness[1] = 0.0f;
  updateSlot = 0;
  renderSlot = 1;
  const auto delta = static_cast<float>(1.0 / framesPerSecond);
  updateDelta = delta;

  SoundOutputRec receiver;
  std::vector<int16_t> block(blockFrames * 2);
  const int64_t totalFrames = leadFrames + music.frames() + static_cast<int64_t>(trailingSeconds * outputRate);
  const int64_t blockCount = (totalFrames + blockFrames - 1) / blockFrames;
  int64_t nextBlock = 0;

  std::vector<MeasuredFrame> frames;
  const auto frameCount = static_cast<int64_t>(static_cast<double>(totalFrames) / outputRate * framesPerSecond);
  frames.reserve(static_cast<size_t>(frameCount));
  for (int64_t frame = 0; frame < frameCount; ++frame) {
    const double now = static_cast<double>(frame) / framesPerSecond;
    // Mix every block whose time has come: the music's frames, silence around them.
    while (nextBlock < blockCount && static_cast<double>(nextBlock * blockFrames) / outputRate <= now) {
      for (int64_t i = 0; i < blockFrames; ++i) {
        const int64_t musicFrame = nextBlock * blockFrames + i - leadFrames;
        const bool inMusic = musicFrame >= 0 && musicFrame < music.frames();
        block[2 * i] = inMusic ? music.samples[2 * musicFrame] : 0;
        block[2 * i + 1] = inMusic ? music.samples[2 * musicFrame + 1] : 0;
      }
      receiver.OnAudioDataReady(block.data(), static_cast<int32_t>(block.size() * sizeof(int16_t)), outputRate);
      ++nextBlock;
    }
    measureLoudness();
    frames.push_back({now - static_cast<double>(leadFrames) / outputRate, loudness[updateSlot], soundColorTrack.value[updateSlot]});
    swapFrameSlots(delta, static_cast<float>(now) + delta);
  }
  return frames;
}

}  // namespace glowmere
