/*
 * Implements the oscillators, the filter and the envelopes. An oscillator keeps only a phase in
 * 0..1, advanced by frequency / sampleRate and wrapped every sample; stepCorrection softens each
 * waveform jump over the samples on either side of it. The filter keeps two integrator states and
 * recomputes its coefficients only when the cutoff or resonance change.
 */
#include "dsp.h"

#include <algorithm>

namespace glowmere::music {

namespace {

// The correction of a unit step at phase 0, spread over the sample before and after it.
double stepCorrection(double phase, double increment) {
  // A phase 0.25 increment past the wrap gives -0.5625, so the saw there reads about -0.44 instead
  // of -1; just before the wrap, the mirror case gives +0.5625.
  if (phase < increment) {
    const double t = phase / increment;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - increment) {
    const double t = (phase - 1.0) / increment;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// A rise from 0 to 1 over x in 0..1 with zero slope at both ends (smoothstep).
double smoothRise(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return x * x * (3.0 - 2.0 * x);
}

}  // namespace

double Oscillator::saw(double frequency) {
  const double increment = frequency / sampleRate;
  const double value = 2.0 * phase_ - 1.0 - stepCorrection(phase_, increment);
  phase_ += increment;
  phase_ -= std::floor(phase_);
  return value;
}

double Oscillator::pulse(double frequency, double width) {
  const double increment = frequency / sampleRate;
  double value = phase_ < width ? 1.0 : -1.0;
  value += stepCorrection(phase_, increment);
  // Shifting by 1 - width moves the falling edge at width to phase 0, where the same correction
  // applies with the opposite sign.
  double shifted = phase_ + (1.0 - width);
  shifted -= std::floor(shifted);
  value -= stepCorrection(shifted, increment);
  phase_ += increment;
  phase_ -= std::floor(phase_);
  // Remove the pulse's mean so that narrow pulses carry no offset.
  return value - (2.0 * width - 1.0);
}

double Oscillator::sine(double frequency) {
  const double value = portable::sin(2.0 * pi * phase_);
  phase_ += frequency / sampleRate;
  phase_ -= std::floor(phase_);
  return value;
}

Filter::Outputs Filter::process(double input, double cutoff, double resonance) {
  if (cutoff != cutoff_ || resonance != resonance_) {
    cutoff_ = cutoff;
    resonance_ = resonance;
    // The cutoff is clamped to 10 Hz..0.45 sampleRate because tan grows without bound near half
    // the rate; resonance must be positive, since k is its inverse.
    g_ = portable::tan(pi * std::clamp(cutoff, 10.0, sampleRate * 0.45) / sampleRate);
    k_ = 1.0 / resonance;
  }
  const double g = g_;
  const double k = k_;
  const double a1 = 1.0 / (1.0 + g * (g + k));
  const double a2 = g * a1;
  const double a3 = g * a2;
  const double v3 = input - ic2_;
  const double v1 = a1 * ic1_ + a2 * v3;
  const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  return {v2, v1, input - k * v1 - v2};
}

double noteEnvelope(double t, double attack, double length, double release) {
  if (t < 0.0 || t >= length + release) return 0.0;
  double level = attack > 0.0 ? smoothRise(t / attack) : 1.0;
  // With release 0 this branch is never reached, because any t above length has already returned
  // 0.
  if (t > length) level *= 1.0 - smoothRise((t - length) / release);
  return level;
}

double hitEnvelope(double t, double timeConstant, double end) {
  if (t < 0.0 || t >= end) return 0.0;
  constexpr double rise = 0.001;
  constexpr double fade = 0.02;
  // Example: t 0.1 with time constant 0.05 gives e^-2, about 0.135.
  double level = portable::exp(-t / timeConstant);
  if (t < rise) level *= smoothRise(t / rise);
  if (t > end - fade) level *= 1.0 - smoothRise((t - (end - fade)) / fade);
  return level;
}

}  // namespace glowmere::music
