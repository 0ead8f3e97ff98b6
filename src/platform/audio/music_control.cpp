/*
 * Routes music requests to one of two players: the engine's own DecodedPlayback when decoded
 * samples exist, otherwise SDL_mixer's streamed music. Pause, resume and the held query check
 * whether the decoded player was started to choose which one to address.
 */
#include "platform/audio/music_control.h"

#include "platform/audio/engine_state.h"
#include "platform/os/debug_output.h"

namespace glowmere::audio {

bool playMusicFrom(SoundEngine& engine, const std::string& path, const std::vector<int16_t>& decoded, double seconds) {
  if (!decoded.empty()) {
    stopMusic(engine);
    engine.decoded.start(decoded, seconds);
    return true;
  }
  if (!play2D(engine, path)) return false;
  // A failed seek is only logged; the file keeps playing from its start, and the call still
  // succeeds.
  if (seconds > 0.0 && Mix_SetMusicPosition(seconds) != 0) {
    os::debugOutput("The music plays from its beginning: " + path + " cannot be set to a time (" +
                    Mix_GetError() + ")\n");
  }
  return true;
}

void pauseMusic(SoundEngine& engine) {
  if (engine.decoded.started()) {
    engine.decoded.hold(true);
  } else {
    Mix_PauseMusic();
  }
}

void resumeMusic(SoundEngine& engine) {
  if (engine.decoded.started()) {
    engine.decoded.hold(false);
  } else {
    Mix_ResumeMusic();
  }
}

bool isMusicHeld(const SoundEngine& engine) {
  return engine.decoded.started() ? engine.decoded.held() : Mix_PausedMusic() != 0;
}

}  // namespace glowmere::audio
