#include "arrangement.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "effects.h"
#include "instruments.h"

namespace glowmere::music {

namespace {

// Sections as ranges of bars counted from 0: [first, end).
constexpr int introEnd = 8;
constexpr int hatEntry = 4;  // bar 5, 8 s
constexpr int buildEnd = 20;
constexpr int snareEntry = 12;  // bar 13, 24 s
constexpr int riserStart = 18;  // bar 19, 36 s
constexpr int peakEnd = 36;
constexpr int breakdownEnd = 40;
constexpr double fadeStart = 86.0;
constexpr double fadeEnd = 94.0;
// The highest peak of everything but the thumps, as a part of full scale.
constexpr double contentPeak = 0.85;

constexpr double sixteenth = beatSeconds / 4.0;
constexpr double eighth = beatSeconds / 2.0;

double barStart(int bar) { return bar * barSeconds; }
double beatStart(int bar, int beat) { return barStart(bar) + beat * beatSeconds; }
// How far through the bars [first, end) the bar is, 0 at the first and 1 at the last.
double progress(int bar, int first, int end) { return static_cast<double>(bar - first) / std::max(1, end - 1 - first); }
double blend(double from, double to, double amount) { return from + (to - from) * amount; }

// One chord per bar, repeating every four bars: the pad's three notes (close voicing around
// middle C), the bass note and four notes for the arpeggio, as MIDI note numbers. The bass stays
// at 110 Hz and above (F and G stand over their thirds), so that no slow wave swamps the mix
// between the thumps of the bass drum.
struct Chord {
  int pad[3];
  int bass;
  int arpeggio[4];
};
constexpr Chord progressionChords[4] = {
    {{57, 60, 64}, 45, {69, 72, 76, 81}},  // A minor
    {{57, 60, 65}, 45, {69, 72, 77, 81}},  // F major over A
    {{55, 60, 64}, 48, {67, 72, 76, 79}},  // C major
    {{55, 59, 62}, 47, {67, 71, 74, 79}},  // G major over B
};
const Chord& chordOf(int bar) { return progressionChords[bar % 4]; }

// The lead's four-bar phrase in eighth notes (bar within the phrase, first eighth, eighths held,
// MIDI note). It is played twice with the first ending and twice with the second.
struct MelodyNote {
  int bar;
  int start;
  int length;
  int note;
};
constexpr MelodyNote phraseBody[] = {
    {0, 0, 2, 76}, {0, 2, 2, 81}, {0, 4, 3, 79}, {0, 7, 1, 76},  // E5 A5 G5 E5
    {1, 0, 3, 77}, {1, 3, 1, 76}, {1, 4, 2, 72}, {1, 6, 2, 69},  // F5 E5 C5 A4
    {2, 0, 2, 79}, {2, 2, 2, 76}, {2, 4, 3, 72}, {2, 7, 1, 74},  // G5 E5 C5 D5
};
constexpr MelodyNote firstEnding[] = {{3, 0, 4, 74}, {3, 4, 2, 71}, {3, 6, 2, 67}};  // D5 B4 G4
constexpr MelodyNote secondEnding[] = {{3, 0, 2, 74}, {3, 2, 2, 76}, {3, 4, 4, 71}};  // D5 E5 B4

// The parts of the mix, each a bus of its own until the mixdown.
struct Parts {
  explicit Parts(int64_t frames)
      : drums(frames), pads(frames), bass(frames), plucks(frames), lead(frames), effects(frames), thumps(frames) {}
  Stereo drums;
  Stereo pads;
  Stereo bass;
  Stereo plucks;
  Stereo lead;
  Stereo effects;
  Stereo thumps;              // the bass drum's thumps, added after the master stage
  std::vector<double> kicks;  // the bass drum's times, for the ducking of everything else
  uint64_t nextSeed = 1;      // every noisy hit gets noise of its own
};

void writePads(Parts& parts) {
  for (int bar = 0; bar < barCount - 1; ++bar) {
    double cutoff = 0.0;
    double gain = 0.25;
    if (bar < introEnd) {
      cutoff = blend(700.0, 1400.0, progress(bar, 0, introEnd));
    } else if (bar < buildEnd) {
      cutoff = blend(1400.0, 2600.0, progress(bar, introEnd, buildEnd));
    } else if (bar < peakEnd) {
      cutoff = 3200.0;
    } else if (bar < breakdownEnd) {
      cutoff = blend(2200.0, 1500.0, progress(bar, peakEnd, breakdownEnd));
      gain = 0.3;
    } else {
      cutoff = blend(1500.0, 800.0, progress(bar, breakdownEnd, barCount));
    }
    for (int note : chordOf(bar).pad) padNote(parts.pads, barStart(bar), barSeconds, note, gain, cutoff);
  }
}

void writePlucks(Parts& parts) {
  static constexpr int eighthPattern[8] = {0, 2, 1, 2, 0, 2, 1, 3};
  static constexpr int sixteenthPattern[16] = {0, 1, 2, 3, 2, 1, 2, 3, 0, 1, 2, 3, 3, 2, 1, 2};
  for (int bar = 0; bar < barCount - 1; ++bar) {
    const Chord& chord = chordOf(bar);
    if (bar >= peakEnd && bar < breakdownEnd) continue;  // the breakdown is pads only
    if (bar >= introEnd && bar < buildEnd) {
      const double cutoff = blend(1800.0, 3500.0, progress(bar, introEnd, buildEnd));
      for (int step = 0; step < 8; ++step)
        pluckNote(parts.plucks, barStart(bar) + step * eighth, eighth * 0.8, chord.arpeggio[eighthPattern[step]], 0.12, cutoff, step % 2 ? 0.15 : -0.15);
    } else if (bar >= buildEnd && bar < peakEnd) {
      for (int step = 0; step < 16; ++step)
        pluckNote(parts.plucks, barStart(bar) + step * sixteenth, sixteenth * 0.8, chord.arpeggio[sixteenthPattern[step]], 0.1, 4200.0, step % 2 ? 0.15 : -0.15);
    } else {
      // The intro's soft pulse opens slowly; the outro's closes again.
      const double cutoff = bar < introEnd ? blend(500.0, 1800.0, progress(bar, 0, introEnd)) : blend(1800.0, 700.0, progress(bar, breakdownEnd, barCount));
      for (int step = 0; step < 8; ++step)
        pluckNote(parts.plucks, barStart(bar) + step * eighth, eighth * 0.8, chord.arpeggio[eighthPattern[step]] - 12, 0.13, cutoff, step % 2 ? 0.15 : -0.15);
    }
  }
}

void writeLead(Parts& parts) {
  for (int phrase = 0; phrase < 4; ++phrase) {
    const int firstBar = buildEnd + phrase * 4;
    auto play = [&](const MelodyNote& note) {
      const double start = barStart(firstBar + note.bar) + note.start * eighth;
      const double length = note.length * eighth - 0.02;
      leadNote(parts.lead, start, length, note.note, 0.22);
      if (phrase >= 2) leadNote(parts.lead, start, length, note.note + 12, 0.08);  // the second half doubles an octave up
    };
    for (const MelodyNote& note : phraseBody) play(note);
    const auto& ending = phrase % 2 == 0 ? firstEnding : secondEnding;
    for (const MelodyNote& note : ending) play(note);
  }
}

void writeBass(Parts& parts) {
  for (int bar = introEnd; bar < barCount - 1; ++bar) {
    if (bar >= peakEnd && bar < breakdownEnd) continue;
    const int root = chordOf(bar).bass;
    for (int beat = 0; beat < 4; ++beat) {
      if (bar >= buildEnd && bar < peakEnd) {
        // Rolling: the three sixteenths after each kick.
        for (int step = 1; step < 4; ++step)
          bassNote(parts.bass, beatStart(bar, beat) + step * sixteenth, sixteenth * 0.8, root, 0.3, 1600.0);
      } else {
        const double brightness = bar < buildEnd ? blend(1800.0, 2600.0, progress(bar, introEnd, buildEnd)) : 1800.0;
        const double gain = bar < buildEnd ? 0.3 : 0.22;
        bassNote(parts.bass, beatStart(bar, beat) + eighth, eighth * 0.8, root, gain, brightness);
      }
    }
  }
}

// Drums that fall on a beat with a bass drum sound once its thump has let go.
double afterThump(double beatTime) { return beatTime + thumpLength; }

void writeDrums(Parts& parts) {
  for (int bar = hatEntry; bar < barCount - 1; ++bar) {
    const bool peak = bar >= buildEnd && bar < peakEnd;
    const bool breakdown = bar >= peakEnd && bar < breakdownEnd;
    if (breakdown) continue;
    const bool outro = bar >= breakdownEnd;
    for (int beat = 0; beat < 4; ++beat) {
      const double at = beatStart(bar, beat);
      if (bar >= introEnd) {
        // The thump deepens over the build-up, is deepest at the peak and shallower in the outro.
        const double depth = peak ? 0.95 : outro ? 0.9 : blend(0.88, 0.94, progress(bar, introEnd, buildEnd));
        thump(parts.thumps, at, depth);
        kick(parts.drums, afterThump(at), peak ? 0.9 : outro ? 0.55 : 0.75, parts.nextSeed++);
        parts.kicks.push_back(at);
      }
      // The last bar of the build-up has the roll instead.
      const bool snareBar = (bar >= snareEntry && bar < buildEnd - 1) || peak;
      if (snareBar && beat % 2 == 1) snare(parts.drums, afterThump(at), peak ? 0.55 : 0.45, parts.nextSeed++);
      // Hats: off-beat eighths, with the sixteenths between them from bar 13 on.
      if (peak) {
        hiHat(parts.drums, at + eighth, 0.1, true, parts.nextSeed++);
        for (int step : {1, 3}) hiHat(parts.drums, at + step * sixteenth, 0.07, false, parts.nextSeed++);
      } else {
        hiHat(parts.drums, at + eighth, outro ? 0.06 : 0.08, false, parts.nextSeed++);
        if (!outro && bar >= snareEntry) {
          for (int step : {1, 3}) hiHat(parts.drums, at + step * sixteenth, 0.04, false, parts.nextSeed++);
        }
      }
    }
  }
  // The roll into the peak: sixteenth snares growing over the last bar of the build-up.
  for (int step = 0; step < 16; ++step) {
    const double at = barStart(buildEnd - 1) + step * sixteenth;
    snare(parts.drums, step % 4 == 0 ? afterThump(at) : at, blend(0.08, 0.4, step / 15.0), parts.nextSeed++, step % 2 ? 0.2 : -0.2);
  }
  crash(parts.drums, afterThump(barStart(buildEnd)), 0.25, parts.nextSeed++);
  crash(parts.drums, afterThump(barStart(buildEnd + 8)), 0.2, parts.nextSeed++);
}

}  // namespace

Stereo renderTrack() {
  const int64_t frames = toSamples(trackSeconds);
  Parts parts(frames);
  writePads(parts);
  writePlucks(parts);
  writeLead(parts);
  writeBass(parts);
  writeDrums(parts);
  riser(parts.effects, barStart(riserStart), 2 * barSeconds, 0.35, parts.nextSeed++);

  // The pads fade in over the first bars.
  applyGainCurve(parts.pads, {{0.0, 0.0}, {3.0, 1.0}});

  // Sends to the room and the echo.
  Stereo reverbSend(frames);
  reverbSend.mix(parts.pads, 0.6);
  reverbSend.mix(parts.lead, 0.5);
  reverbSend.mix(parts.plucks, 0.3);
  reverbSend.mix(parts.effects, 0.3);
  Stereo echoSend(frames);
  echoSend.mix(parts.lead, 0.35);
  echoSend.mix(parts.plucks, 0.3);

  Stereo music(frames);
  music.mix(parts.pads, 1.0);
  music.mix(parts.bass, 1.0);
  music.mix(parts.plucks, 1.0);
  music.mix(parts.lead, 1.0);
  addEcho(echoSend, music, 3 * sixteenth, 0.35, 0.5);
  addReverb(reverbSend, music, 0.35, 0.6);
  // Everything is silent under the thumps; the music swells back over a tenth of a second.
  duckUnderThumps(music, parts.kicks, 0.09);
  duckUnderThumps(parts.drums, parts.kicks, 0.002);
  duckUnderThumps(parts.effects, parts.kicks, 0.002);

  Stereo mix(frames);
  mix.mix(parts.drums, 1.0);
  mix.mix(parts.effects, 1.0);
  mix.mix(music, 1.0);
  normalise(mix, contentPeak);
  mix.mix(parts.thumps, 1.0);
  // The fade-out reaches exact silence at 94 s.
  applyGainCurve(mix, {{fadeStart, 1.0}, {89.0, 0.6}, {91.5, 0.3}, {93.0, 0.12}, {fadeEnd, 0.0}});
  return mix;
}

}  // namespace glowmere::music
