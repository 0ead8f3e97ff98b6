#pragma once

#include <cstdint>

#include "dsp.h"

// The voices of the track. Each call renders one note or hit into a bus, starting at `start`
// seconds, with `gain` as its peak level; notes end in silence through their envelopes.
namespace glowmere::music {

// The bass drum is two sounds. First the thump: a push of the signal to `depth` below zero on
// both channels (a part of full scale), falling within 8 ms, held flat until 38 ms and released
// by 44 ms. It is added to the mix after the master stage, with everything else held silent
// under it, so that its depth reaches the output exactly (see arrangement.h for why).
inline constexpr double thumpFall = 0.008;
inline constexpr double thumpHold = 0.038;
inline constexpr double thumpLength = 0.044;
void thump(Stereo& bus, double start, double depth);
// Then the punch, once the thump has let go: a sine falling from 180 Hz to 105 Hz with a noise
// click.
void kick(Stereo& bus, double start, double gain, uint64_t seed);
// A snare: a 190 Hz body and a band of noise around 2 kHz.
void snare(Stereo& bus, double start, double gain, uint64_t seed, double pan = 0.0);
// A hi-hat from high-passed noise; `open` makes it ring for a quarter second instead of 40 ms.
void hiHat(Stereo& bus, double start, double gain, bool open, uint64_t seed);
// A crash cymbal: bright noise decaying over about two seconds, spread over both sides.
void crash(Stereo& bus, double start, double gain, uint64_t seed);

// A bass note: a sawtooth and a slightly detuned square through a low-pass whose cutoff falls
// from `brightness` Hz to a quarter of it.
void bassNote(Stereo& bus, double start, double length, double midiNote, double gain, double brightness);
// A pad note: three detuned sawtooths spread across the stereo field through a gentle low-pass
// at `cutoff` Hz; slow attack and release.
void padNote(Stereo& bus, double start, double length, double midiNote, double gain, double cutoff);
// A plucked pulse: a narrow pulse wave whose low-pass closes quickly from `cutoff` Hz.
void pluckNote(Stereo& bus, double start, double length, double midiNote, double gain, double cutoff, double pan);
// A lead note: two detuned sawtooths with a delayed vibrato through a low-pass at 3.2 kHz.
void leadNote(Stereo& bus, double start, double length, double midiNote, double gain);
// A riser: noise through a band-pass sweeping from 300 Hz to 9 kHz, and growing, over `length`.
void riser(Stereo& bus, double start, double length, double gain, uint64_t seed);

}  // namespace glowmere::music
