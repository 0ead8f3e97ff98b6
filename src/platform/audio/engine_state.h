#pragma once

#include <SDL_mixer.h>

#include "platform/audio/decoded_playback.h"
#include "platform/audio/sound_engine.h"

namespace glowmere::audio {

// The engine's music, for the audio layer's own files: the file streamed by play2D, or samples
// decoded beforehand played from a time (playMusicFrom). At most one of them plays.
struct SoundEngine {
  Mix_Music* music = nullptr;
  DecodedPlayback decoded;
};

// Stops and forgets whichever music plays; the output goes on in silence.
void stopMusic(SoundEngine& engine);

}  // namespace glowmere::audio
