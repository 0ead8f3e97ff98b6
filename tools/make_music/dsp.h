#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "portable_math.h"

// Signal building blocks of the music generator: noise, oscillators, a filter and envelope shapes.
// Everything is computed in double precision from the sample index, with no hidden state shared
// between notes, so that a rendering is the same on every run.
namespace glowmere::music {

inline constexpr int sampleRate = 44100;
inline constexpr double pi = std::numbers::pi;

// Seconds to the nearest sample index.
inline int64_t toSamples(double seconds) { return std::llround(seconds * sampleRate); }

// A constant-power position in the stereo field, from -1 (left) through 0 to +1 (right).
struct Pan {
  explicit Pan(double position) : left(portable::cos((position + 1.0) * 0.25 * pi)), right(portable::sin((position + 1.0) * 0.25 * pi)) {}
  double left;
  double right;
};

// Two channels of samples in -1..1 (before the master stage), as long as the track. Samples are
// computed in double precision and stored in single precision.
struct Stereo {
  explicit Stereo(int64_t frames) : left(static_cast<size_t>(frames), 0.0f), right(static_cast<size_t>(frames), 0.0f) {}
  int64_t frames() const { return static_cast<int64_t>(left.size()); }
  // Adds a mono sample at frame i at a position; frames outside the track are dropped.
  void add(int64_t i, double sample, const Pan& pan) { addStereo(i, sample * pan.left, sample * pan.right); }
  void addStereo(int64_t i, double l, double r) {
    if (i < 0 || i >= frames()) return;
    left[static_cast<size_t>(i)] += static_cast<float>(l);
    right[static_cast<size_t>(i)] += static_cast<float>(r);
  }
  // Adds another bus times a gain.
  void mix(const Stereo& other, double gain) {
    for (size_t n = 0; n < left.size(); ++n) {
      left[n] += static_cast<float>(other.left[n] * gain);
      right[n] += static_cast<float>(other.right[n] * gain);
    }
  }
  std::vector<float> left;
  std::vector<float> right;
};

// White noise in -1..1 from a 64-bit xorshift generator with a fixed seed.
class Noise {
 public:
  explicit Noise(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<double>(state_ >> 11) * (2.0 / 9007199254740992.0) - 1.0;
  }

 private:
  uint64_t state_;
};

// Band-limited sawtooth and pulse oscillators (naive waveforms with polynomial corrections at the
// steps, which keeps the aliasing of bright notes low). The phase runs in 0..1.
class Oscillator {
 public:
  explicit Oscillator(double startPhase = 0.0) : phase_(startPhase) {}
  // Advances by one sample at the frequency and returns the sawtooth value (-1..1).
  double saw(double frequency);
  // Advances by one sample and returns a pulse (-1..1) high for `width` of each period.
  double pulse(double frequency, double width);
  // Advances by one sample and returns a sine.
  double sine(double frequency);

 private:
  double phase_;
};

// A state-variable filter (trapezoidal integration), stable under fast cutoff changes. One call
// per sample gives the low-, band- and high-pass outputs of that sample.
class Filter {
 public:
  struct Outputs {
    double low, band, high;
  };
  // resonance: 0.5 (none) .. about 10.
  Outputs process(double input, double cutoff, double resonance);
  double low(double input, double cutoff, double resonance = 0.7071) { return process(input, cutoff, resonance).low; }
  double band(double input, double cutoff, double resonance = 0.7071) { return process(input, cutoff, resonance).band; }
  double high(double input, double cutoff, double resonance = 0.7071) { return process(input, cutoff, resonance).high; }

 private:
  double ic1_ = 0.0;
  double ic2_ = 0.0;
  // The coefficients of the last cutoff and resonance, kept while they stay the same.
  double cutoff_ = -1.0;
  double resonance_ = -1.0;
  double g_ = 0.0;
  double k_ = 0.0;
};

// An envelope for a note of `length` seconds: a rise over `attack` seconds, then holds 1 and falls
// to 0 over `release` seconds after the note's end, in smooth S-shaped curves, so that no note
// starts or stops with a step. t is the time since the note began.
double noteEnvelope(double t, double attack, double length, double release);

// 1 at t = 0 falling exponentially with the time constant, reaching exactly 0 at `end` through a
// short S-shaped fade (for percussive sounds). A 1 ms rise at the start avoids a step.
double hitEnvelope(double t, double timeConstant, double end);

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
inline double noteFrequency(double midiNote) { return 440.0 * portable::exp2((midiNote - 69.0) / 12.0); }

}  // namespace glowmere::music
