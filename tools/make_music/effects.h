#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "dsp.h"

// Processing of whole buses: room reverb, echo, the ducking under the bass drum's thumps, gain
// curves, and the master stage that turns the mix into 16-bit samples.
namespace glowmere::music {

// Adds to `out` the reverberation of `send`: eight damped comb filters and four all-pass filters
// per channel, the right channel's delays slightly longer for width. `decay` 0..1 sets the tail.
void addReverb(const Stereo& send, Stereo& out, double wet, double decay);

// Adds to `out` an echo of `send` in the middle of the stereo field: repeats every `delay`
// seconds, each `feedback` times the one before and a little darker. (Echoes that alternate
// between the sides would make the two channels differ strongly, which the program's loudness
// measure reads as sudden loud moments.)
void addEcho(const Stereo& send, Stereo& out, double delay, double feedback, double wet);

// Holds the bus silent under each thump of the bass drum (the times in `hits`): the gain falls to
// 0 with the thump, stays 0 until the thump has let go, then comes back as
// 1 - exp(-t / recovery): quickly for drums, slowly for the music, which then breathes with the
// beat.
void duckUnderThumps(Stereo& bus, const std::vector<double>& hits, double recovery);

// Multiplies the bus by a gain that follows straight lines between (time, gain) points, holding
// the first and last gains before and after them.
void applyGainCurve(Stereo& bus, const std::vector<std::pair<double, double>>& points);

// Rounds the peaks above 0.7 with a soft knee, then scales the bus so that its highest peak is
// `peak`.
void normalise(Stereo& bus, double peak);

// Rounds to 16-bit samples (full scale 32767), interleaved left/right. Samples that round to 0
// are exactly 0 (no dither), so silence stays digital silence.
std::vector<int16_t> toPcm16(const Stereo& mix);

}  // namespace glowmere::music
