#pragma once

#include <string>

#include "platform/audio/sound_engine.h"

namespace glowmere::audio {

// Starts the music file playing once from `seconds` into it (from its beginning when the decoder
// cannot seek). False, as for play2D, when the file cannot be played.
bool playMusicFrom(SoundEngine& engine, const std::string& path, double seconds);

// Holds the music where it is, and lets it go on from there. The output keeps running (in
// silence while held), so the receiver keeps getting blocks.
void pauseMusic(SoundEngine& engine);
void resumeMusic(SoundEngine& engine);

}  // namespace glowmere::audio
