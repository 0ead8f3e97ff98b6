#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace glowmere::audio {

// Decodes a whole music file (the formats play2D knows) into interleaved stereo signed 16-bit
// samples at the output rate (44100 frames per second), as the mixer would play them. Opens a
// silent output of its own, or shares the one a running sound engine has open. False, with the
// reason in `error`, when the file cannot be opened or decoded, is no regular file, is larger
// than os::maxAssetFileBytes or is a WAVE file whose chunks state more bytes than it holds.
bool decodeMusicFile(const std::string& path, std::vector<int16_t>& samples, std::string& error);

}  // namespace glowmere::audio
