#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace glowmere::music {

// Writes 16-bit PCM samples, interleaved left/right, as a stereo WAV file at 44100 Hz (a RIFF file
// with a "fmt " and a "data" chunk, little-endian). False when the file cannot be written.
bool writeStereoWav(const std::string& path, const std::vector<int16_t>& samples);

}  // namespace glowmere::music
