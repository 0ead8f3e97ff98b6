#pragma once

#include <string>

namespace glowmere::audio {

// Empty when the file is no RIFF WAVE file or every chunk of it lies within the file; otherwise
// why it is refused. SDL's whole-file WAVE loader allocates what a chunk's header states before
// reading it, so a header that lies (a few bytes stating gigabytes) would cost that much memory.
std::string whyWaveChunksLie(const std::string& path);

}  // namespace glowmere::audio
