#include "platform/audio/music_probe.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/sound_output.h"
#include "platform/audio/wave_check.h"
#include "platform/os/regular_file.h"

namespace glowmere::audio {

bool probeMusicFile(const std::string& path, std::string& error) {
  error = os::whyNotReadable(path, os::maxAssetFileBytes);
  if (error.empty()) error = whyWaveChunksLie(path);
  if (!error.empty()) return false;
  if (!openSilentOutput()) {
    error = std::string("no audio output to open it with: ") + SDL_GetError();
    return false;
  }
  // The music loader recognises the format and opens its decoder, as playing the file does.
  Mix_Music* music = Mix_LoadMUS(path.c_str());
  if (music == nullptr) error = Mix_GetError();
  Mix_FreeMusic(music);
  closeSilentOutput();
  return error.empty();
}

}  // namespace glowmere::audio
