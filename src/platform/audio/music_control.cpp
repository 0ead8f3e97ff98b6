#include "platform/audio/music_control.h"

#include <SDL_mixer.h>

#include "platform/os/debug_output.h"

namespace glowmere::audio {

bool playMusicFrom(SoundEngine& engine, const std::string& path, double seconds) {
  if (!play2D(engine, path)) return false;
  // SDL2_mixer seeks MP3, Ogg, FLAC and WAV music by seconds from the start.
  if (seconds > 0.0 && Mix_SetMusicPosition(seconds) != 0) {
    os::debugOutput("The music plays from its beginning: " + path + " cannot be set to a time (" +
                    Mix_GetError() + ")\n");
  }
  return true;
}

void pauseMusic(SoundEngine&) { Mix_PauseMusic(); }

void resumeMusic(SoundEngine&) { Mix_ResumeMusic(); }

}  // namespace glowmere::audio
