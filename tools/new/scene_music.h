#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scene_file.h"

namespace glowmere::newscene {

// Sample rate and length of a new scene's music.
constexpr int musicSampleRate = 22050;
constexpr int musicSeconds = 8;

// The music's mono samples: eight seconds at 120 beats a minute, a kick on every beat over a
// bass line and a soft chord, so that the loudness pulses on the beat. The same on every run.
std::vector<int16_t> musicSamples();

// The samples as a mono 16-bit WAV file whose "LIST" chunk (before the samples) holds a comment
// saying what the file is, as sound/music.wav.
SceneFile musicFile(const std::vector<int16_t>& samples);

}  // namespace glowmere::newscene
