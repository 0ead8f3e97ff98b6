#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/sound_engine.h"

namespace glowmere::audio {

// Starts the music playing once from `seconds` into it, in place of the music playing before.
// With `decoded` (the file's samples, as decodeMusicFile gives them), the engine plays from its
// own copy of them, which starts at that very sample frame whatever the file's format. Without
// (empty: the file could not be decoded), the file is streamed as by play2D and set to the time
// if its decoder can seek, else it plays from its beginning. False, as for play2D, when the file
// cannot be played.
bool playMusicFrom(SoundEngine& engine, const std::string& path, const std::vector<int16_t>& decoded, double seconds);

// Holds the music where it is, and lets it go on from there. The output keeps running (in
// silence while held), so the receiver keeps getting blocks.
void pauseMusic(SoundEngine& engine);
void resumeMusic(SoundEngine& engine);
// Whether pauseMusic holds the music.
bool isMusicHeld(const SoundEngine& engine);

}  // namespace glowmere::audio
