/*
 * Renders each voice sample by sample into a bus. forEachSample turns the start and length into
 * sample counts and calls a per-sample lambda with the absolute sample index and the time since
 * onset. Each voice creates its oscillators, noise generators and filters as locals, so their
 * state carries from one sample to the next and starts fresh for every note. The level is the gain
 * times hitEnvelope or noteEnvelope. Samples reach the bus through a Pan, or as separate left and
 * right values for the thump, crash and riser.
 */
#include "instruments.h"

#include <algorithm>
#include <cmath>

namespace glowmere::music {

namespace {

// Calls render(i, t) for every sample of a sound `length` seconds long beginning at `start`,
// with t the time since the beginning.
template <typename Render>
void forEachSample(double start, double length, Render render) {
  // Start and length are converted separately, so the sample count depends only on the length, and
  // t is measured from the first whole sample rather than from the exact start.
  const int64_t first = toSamples(start);
  const int64_t count = toSamples(length);
  for (int64_t n = 0; n < count; ++n) render(first + n, static_cast<double>(n) / sampleRate);
}

}  // namespace

void kick(Stereo& bus, double start, double gain, uint64_t seed) {
  constexpr double length = 0.2;
  Oscillator body;
  Noise noise(seed);
  Filter clickFilter;
  const Pan centre(0.0);
  forEachSample(start, length, [&](int64_t i, double t) {
    // The body's pitch starts at 180 Hz (105 + 75) and falls toward 105 Hz with a 25 ms time
    // constant; at t = 25 ms it is 105 + 75 / e, about 132.6 Hz.
    const double frequency = 105.0 + 75.0 * portable::exp(-t / 0.025);
    const double tone = body.sine(frequency) * hitEnvelope(t, 0.07, length);
    // The click is noise high-passed at 2.5 kHz with its own much shorter envelope, and it is
    // mixed at a fifth of the tone's level.
    const double click = clickFilter.high(noise.next(), 2500.0) * hitEnvelope(t, 0.003, 0.02);
    bus.add(i, gain * (tone + 0.2 * click), centre);
  });
}

void thump(Stereo& bus, double start, double depth) {
  forEachSample(start, thumpLength, [&](int64_t i, double t) {
    double shape = 1.0;
    if (t < thumpFall) {
      const double x = t / thumpFall;
      // Smoothstep rise from 0 to 1 over thumpFall; at t = 4 ms, x = 0.5 and the shape is 0.25 * 2
      // = 0.5.
      shape = x * x * (3.0 - 2.0 * x);
    } else if (t > thumpHold) {
      // The release takes the 6 ms between thumpHold and thumpLength; at t = 41 ms, x = 0.5 and
      // the shape is 1 - 0.5 = 0.5.
      const double x = (t - thumpHold) / (thumpLength - thumpHold);
      shape = 1.0 - x * x * (3.0 - 2.0 * x);
    }
    // The same negative value goes to both channels, with no Pan, so the push below zero is
    // identical on left and right.
    bus.addStereo(i, -depth * shape, -depth * shape);
  });
}

void snare(Stereo& bus, double start, double gain, uint64_t seed, double pan) {
  constexpr double length = 0.32;
  Oscillator body;
  Noise noise(seed);
  Filter bandFilter;
  Filter airFilter;
  const Pan position(pan);
  forEachSample(start, length, [&](int64_t i, double t) {
    // The body starts at 230 Hz and settles to 190 Hz with a 10 ms time constant.
    const double tone = body.sine(190.0 + 40.0 * portable::exp(-t / 0.01)) * hitEnvelope(t, 0.045, length);
    const double white = noise.next();
    // Both filters take the same white sample, so the rattle is a band around 2 kHz plus half as
    // much air above 6 kHz.
    const double rattle = bandFilter.band(white, 2000.0, 0.9) + 0.5 * airFilter.high(white, 6000.0);
    // The rattle's envelope decay (0.09) is twice the body's (0.045), so the noise outlasts the
    // tone.
    bus.add(i, gain * (0.55 * tone + 0.8 * rattle * hitEnvelope(t, 0.09, length)), position);
  });
}

void hiHat(Stereo& bus, double start, double gain, bool open, uint64_t seed) {
  // An open hat lasts 0.45 s with decay 0.14; a closed one lasts 0.09 s with decay 0.025.
  const double length = open ? 0.45 : 0.09;
  const double decay = open ? 0.14 : 0.025;
  Noise noise(seed);
  Filter high;
  Filter shine;
  const Pan position(0.15);
  forEachSample(start, length, [&](int64_t i, double t) {
    const double white = noise.next();
    const double metal = high.high(white, 7000.0, 0.8) + 0.6 * shine.band(white, 10500.0, 1.5);
    bus.add(i, gain * metal * hitEnvelope(t, decay, length), position);
  });
}

void crash(Stereo& bus, double start, double gain, uint64_t seed) {
  constexpr double length = 2.6;
  Noise leftNoise(seed);
  // Separate seeds and slightly different cutoffs (4.5 and 4.7 kHz) make the two channels differ,
  // which spreads the crash across the stereo field.
  Noise rightNoise(seed + 1);
  Filter leftHigh;
  Filter rightHigh;
  forEachSample(start, length, [&](int64_t i, double t) {
    const double level = gain * hitEnvelope(t, 0.7, length);
    bus.addStereo(i, level * leftHigh.high(leftNoise.next(), 4500.0), level * rightHigh.high(rightNoise.next(), 4700.0));
  });
}

void bassNote(Stereo& bus, double start, double length, double midiNote, double gain, double brightness) {
  constexpr double release = 0.03;
  const double frequency = noteFrequency(midiNote);
  Oscillator saw;
  Oscillator square(0.25);
  Filter filter;
  const Pan centre(0.0);
  // Rendering runs for length + release, so the release tail that noteEnvelope produces after the
  // note's end is heard.
  forEachSample(start, length + release, [&](int64_t i, double t) {
    // The square runs 0.2% sharp of the saw, so the two beat slowly; at 110 Hz they drift by about
    // 0.22 Hz.
    const double raw = 0.7 * saw.saw(frequency) + 0.4 * square.pulse(frequency * 1.002, 0.5);
    // The cutoff falls from brightness to a quarter of it with an 80 ms time constant; for
    // brightness 800 it is 800 Hz at t = 0 and about 421 Hz at t = 80 ms.
    const double cutoff = brightness * (0.25 + 0.75 * portable::exp(-t / 0.08));
    const double level = gain * noteEnvelope(t, 0.004, length, release);
    bus.add(i, level * filter.low(raw, cutoff, 1.1), centre);
  });
}

void padNote(Stereo& bus, double start, double length, double midiNote, double gain, double cutoff) {
  constexpr double attack = 0.35;
  constexpr double release = 0.7;
  const double frequency = noteFrequency(midiNote);
  // Three voices a few cents apart, left, centre and right; each starts at its own phase.
  constexpr double detune[3] = {-0.11, 0.0, 0.12};
  const Pan pans[3] = {Pan(-0.4), Pan(0.0), Pan(0.4)};
  Oscillator voices[3] = {Oscillator(0.0), Oscillator(0.37), Oscillator(0.71)};
  // Each voice needs its own filter, because a filter's state belongs to the one signal it
  // processes.
  Filter filters[3];
  double frequencies[3];
  // The detune values are semitones, so -0.11 is 11 cents flat, a factor of 2^(-0.11/12), about
  // 0.9937.
  for (int v = 0; v < 3; ++v) frequencies[v] = frequency * portable::exp2(detune[v] / 12.0);
  forEachSample(start, length + release, [&](int64_t i, double t) {
    // The level is divided by 3 because all three voices are added onto the bus.
    const double level = gain * noteEnvelope(t, attack, length, release) / 3.0;
    for (int v = 0; v < 3; ++v) {
      const double voice = voices[v].saw(frequencies[v]);
      bus.add(i, level * filters[v].low(voice, cutoff, 0.8), pans[v]);
    }
  });
}

void pluckNote(Stereo& bus, double start, double length, double midiNote, double gain, double cutoff, double pan) {
  constexpr double release = 0.06;
  const double frequency = noteFrequency(midiNote);
  Oscillator pulse;
  Filter filter;
  const Pan position(pan);
  forEachSample(start, length + release, [&](int64_t i, double t) {
    // The cutoff closes from its starting value to 30% of it with a 60 ms time constant.
    const double sweep = cutoff * (0.3 + 0.7 * portable::exp(-t / 0.06));
    // An extra exp(-t / 0.25) makes even a held note fade, to about 37% at 0.25 s.
    const double level = gain * noteEnvelope(t, 0.003, length, release) * portable::exp(-t / 0.25);
    bus.add(i, level * filter.low(pulse.pulse(frequency, 0.3), sweep, 1.4), position);
  });
}

void leadNote(Stereo& bus, double start, double length, double midiNote, double gain) {
  constexpr double release = 0.12;
  const double frequency = noteFrequency(midiNote);
  Oscillator first(0.0);
  Oscillator second(0.5);
  Oscillator vibrato;
  Filter filter;
  const Pan position(-0.1);
  forEachSample(start, length + release, [&](int64_t i, double t) {
    // There is no vibrato for 250 ms; the depth then grows linearly to 0.004 at 550 ms. At t = 0.4
    // s it is 0.004 * 0.5 = 0.002.
    const double depth = 0.004 * std::clamp((t - 0.25) / 0.3, 0.0, 1.0);
    const double bend = 1.0 + depth * vibrato.sine(5.5);
    // The two saws sit 0.3% above and below the pitch and start half a cycle apart.
    const double raw = first.saw(frequency * bend * 1.003) + second.saw(frequency * bend * 0.997);
    // The level is halved because the two saws are summed.
    const double level = 0.5 * gain * noteEnvelope(t, 0.01, length, release);
    bus.add(i, level * filter.low(raw, 3200.0, 0.9), position);
  });
}

void riser(Stereo& bus, double start, double length, double gain, uint64_t seed) {
  Noise leftNoise(seed);
  Noise rightNoise(seed + 7);
  Filter leftBand;
  Filter rightBand;
  forEachSample(start, length, [&](int64_t i, double t) {
    const double progress = t / length;
    const double centre = 300.0 * portable::exp(progress * 3.40119738166215537541);  // 300 Hz to 9 kHz
    // Grows with the square of the progress and fades out within its last 30 ms.
    const double level = gain * progress * progress * noteEnvelope(t, 0.0, length - 0.03, 0.03);
    // The right band's centre is 2% higher, and its noise uses seed + 7, so the two sides differ.
    bus.addStereo(i, level * leftBand.band(leftNoise.next(), centre, 2.5), level * rightBand.band(rightNoise.next(), centre * 1.02, 2.5));
  });
}

}  // namespace glowmere::music
