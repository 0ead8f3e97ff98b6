#pragma once

#include "dsp.h"

// The demo's track: 120 beats per minute in 4/4 (a bar lasts 2 s), 48 bars, 96 s, over the
// progression A minor, F, C, G (one chord per bar).
//
//   bars  1- 8,  0-16 s  intro: pads and a soft filtered pulse; a light hi-hat from bar 5 (8 s)
//   bars  9-20, 16-40 s  build-up: bass drum on every beat, off-beat bass, snare from bar 13
//                        (24 s), a noise riser and a snare roll over bars 19-20 (36-40 s)
//   bars 21-36, 40-72 s  peak: bass drum, snare, hats, rolling bass, pads, arpeggio and lead
//   bars 37-40, 72-80 s  breakdown: pads only
//   bars 41-48, 80-96 s  outro: a softer beat returns, everything fades to digital silence at
//                        94 s, and the last two seconds are silent
//
// Made for the program's loudness measure, which reads every sample frame's two 16-bit samples
// as unsigned numbers: a frame whose samples are positive (or zero) counts 0, one whose samples
// are negative counts about 0.5 minus their depth (0.5 near zero, 0 at negative full scale), and
// the loudness is |ln(mean)| / 6 of 256 frames at a time, rising at once and falling by at most
// 0.8 per second. Ordinary music thus measures about 0.3 whatever its level, and a window with
// only a few negative frames measures far higher than one full of sound. So:
//   - the bass drum opens with a thump, both channels pushed to a flat 88 to 95 % of negative
//     full scale for 30 ms with everything else held silent: every window inside it measures
//     0.47 to 0.62, the pulse of the beat, deepest at the peak;
//   - nothing else may swing slowly or one-sidedly enough to leave a window mostly positive: no
//     bass below 110 Hz, no sub-octave, narrow stereo, no echo that alternates sides;
//   - between the thumps and in the sections without them the music measures a steady 0.2-0.45,
//     and the silence at the end measures 0.
namespace glowmere::music {

inline constexpr double beatSeconds = 0.5;
inline constexpr double barSeconds = 2.0;
inline constexpr int barCount = 48;
inline constexpr double trackSeconds = barCount * barSeconds;

// Renders the whole track, ready for rounding to 16-bit samples.
Stereo renderTrack();

}  // namespace glowmere::music
