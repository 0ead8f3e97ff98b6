#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/color.h"

namespace glowmere {

// A music file decoded whole, as the sound engine would mix it: 44100 frames per second, two
// signed 16-bit channels interleaved left/right.
struct DecodedMusic {
  std::vector<int16_t> samples;
  int64_t frames() const { return static_cast<int64_t>(samples.size() / 2); }
  double seconds() const { return static_cast<double>(frames()) / 44100.0; }
};

// Decodes the file through SDL2_mixer into the engine's output format, on SDL's silent output. Empty samples, with the reason in `error`, when the file cannot be decoded.
DecodedMusic decodeMusic(const std::string& path, std::string& error);

// What the update thread sees in one frame while the music plays.
struct MeasuredFrame {
  double time;      // seconds since the music started
  float loudness;   // loudness of the frame
  math::Color colour;  // the sound colour track's value in the frame
};

// Plays the decoded music through the program's own level and loudness code without real time:
// the mixed output arrives in blocks of 1024 frames (the first block starting `leadFrames`
// frames of silence before the music, the last ones silent after it, for `trailingSeconds`), each
// block goes to the level receiver as soon as its time has come, and the update thread's
// loudness step runs `framesPerSecond` times a second. The sound colour track (soundColorTrack)
// is advanced with it; load its keys before, or leave it empty. The loudness state starts at 0.
std::vector<MeasuredFrame> measurePlayback(const DecodedMusic& music, double framesPerSecond, double trailingSeconds,
                                           int64_t leadFrames = 0);

}  // namespace glowmere
