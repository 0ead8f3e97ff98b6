#pragma once

#include <cstdint>
#include <vector>

namespace glowmere::loudnesscurve {

// The loudness the player measures for one block of a steady sine tone (the same on both channels),
// at an amplitude in dB below full scale, measured afresh (no earlier loudness to fall from): the
// tone's level against what the scene sees. The tone's frequency puts three whole periods into the
// 256 sample frames a frame measures, so that every block of it measures the same, wherever it
// starts.
inline constexpr double toneFrequency = 3.0 * 44100.0 / 256.0;  // about 517 Hz
struct ToneRow {
  double amplitudeDb = 0.0;
  double meanLevel = 0.0;  // the mean of the 256 sample levels
  float loudness = 0.0f;
};
ToneRow measureTone(double amplitudeDb);
// Digital silence: every sample 0.
ToneRow measureSilence();

// The loudness of each frame of decoded music (interleaved stereo 16-bit at 44100 Hz), frames at
// `framesPerSecond` from time 0 to the music's end, measured as the capture tool measures it,
// with the music's own level (RMS of the frame's 256 sample frames, in dB below full scale) beside it.
struct MusicRow {
  double time = 0.0;
  float loudness = 0.0f;
  double rmsDb = 0.0;
};
std::vector<MusicRow> measureMusic(const std::vector<int16_t>& music, double framesPerSecond);

}  // namespace glowmere::loudnesscurve
