/*
 * Processes whole buses: a reverb of parallel damped combs feeding series all-passes, a filtered
 * echo, ducking under thumps, a piecewise-linear gain curve, soft-knee normalisation and 16-bit
 * conversion. Each function walks the frames once in time order. Its delay lines and filters are
 * locals, so each call starts from silence.
 */
#include "effects.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "instruments.h"

namespace glowmere::music {

namespace {

// A comb filter whose feedback path is low-passed (the walls absorb the highs).
class DampedComb {
 public:
  DampedComb(int length, double feedback, double damping) : line_(static_cast<size_t>(length), 0.0), feedback_(feedback), damping_(damping) {}
  double process(double input) {
    // Damping 0.3 keeps stored as 0.7 of the outgoing sample plus 0.3 of its old value, which
    // dulls the highs on each trip.
    const double output = line_[position_];
    stored_ = output * (1.0 - damping_) + stored_ * damping_;
    line_[position_] = input + stored_ * feedback_;
    position_ = (position_ + 1) % line_.size();
    return output;
  }

 private:
  std::vector<double> line_;
  size_t position_ = 0;
  double feedback_;
  double damping_;
  double stored_ = 0.0;
};

class AllPass {
 public:
  explicit AllPass(int length) : line_(static_cast<size_t>(length), 0.0) {}
  double process(double input) {
    const double delayed = line_[position_];
    const double output = delayed - input;
    line_[position_] = input + delayed * 0.5;
    // The position wraps modulo the line length, so both delay classes need a length of 1 or more.
    position_ = (position_ + 1) % line_.size();
    return output;
  }

 private:
  std::vector<double> line_;
  size_t position_ = 0;
};

// One channel of the reverb; `spread` lengthens every delay for the right channel.
class ReverbChannel {
 public:
  ReverbChannel(int spread, double decay) {
    static constexpr int combLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr int allPassLengths[] = {556, 441, 341, 225};
    // Decay 0 gives feedback 0.7 and decay 1 gives 0.98. The damping low-pass passes steady signal
    // at full gain, so a decay above about 1.07 would push the feedback past 1.
    const double feedback = 0.7 + 0.28 * decay;
    for (int length : combLengths) combs_.emplace_back(length + spread, feedback, 0.3);
    for (int length : allPassLengths) allPasses_.emplace_back(length + spread);
  }
  double process(double input) {
    double sum = 0.0;
    for (DampedComb& comb : combs_) sum += comb.process(input);
    for (AllPass& allPass : allPasses_) sum = allPass.process(sum);
    return sum;
  }

 private:
  std::vector<DampedComb> combs_;
  std::vector<AllPass> allPasses_;
};

}  // namespace

void addReverb(const Stereo& send, Stereo& out, double wet, double decay) {
  ReverbChannel left(0, decay);
  ReverbChannel right(23, decay);
  constexpr double inputGain = 0.015;
  for (int64_t i = 0; i < send.frames(); ++i) {
    const size_t n = static_cast<size_t>(i);
    // Eight combs summed at up to 0.98 feedback need the input scaled down hard.
    const double mono = (send.left[n] + send.right[n]) * inputGain;
    // The two channels' tails are partly shared: a room that is wide but not hollow in the middle.
    const double l = left.process(mono);
    const double r = right.process(mono);
    out.addStereo(i, wet * (0.7 * l + 0.3 * r), wet * (0.3 * l + 0.7 * r));
  }
}

void addEcho(const Stereo& send, Stereo& out, double delay, double feedback, double wet) {
  // A delay of 0.375 s becomes 16538 samples. Each pass is low-passed at 4 kHz and scaled by
  // feedback, so with 0.35 the third repeat is about 0.1225 of the first, ignoring the filter.
  // Both channels get the same echo.
  const auto length = static_cast<size_t>(toSamples(delay));
  std::vector<double> line(length, 0.0);
  Filter tone;
  size_t position = 0;
  for (int64_t i = 0; i < send.frames(); ++i) {
    const size_t n = static_cast<size_t>(i);
    const double echo = line[position];
    line[position] = tone.low((send.left[n] + send.right[n]) * 0.5 + echo * feedback, 4000.0);
    position = (position + 1) % length;
    out.addStereo(i, wet * echo, wet * echo);
  }
}

void duckUnderThumps(Stereo& bus, const std::vector<double>& hits, double recovery) {
  size_t next = 0;
  double lastHit = -1e9;
  for (int64_t i = 0; i < bus.frames(); ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    while (next < hits.size() && hits[next] <= t) lastHit = hits[next++];
    const double since = t - lastHit;
    double gain = 1.0;
    // 0.09 s past thumpLength, with recovery 0.09, the gain is 1 - e^-1, about 0.63.
    if (since < thumpFall) {
      const double x = since / thumpFall;
      gain = 1.0 - x * x * (3.0 - 2.0 * x);
    } else if (since < thumpLength) {
      gain = 0.0;
    } else {
      gain = 1.0 - portable::exp(-(since - thumpLength) / recovery);
    }
    bus.left[static_cast<size_t>(i)] *= static_cast<float>(gain);
    bus.right[static_cast<size_t>(i)] *= static_cast<float>(gain);
  }
}

void applyGainCurve(Stereo& bus, const std::vector<std::pair<double, double>>& points) {
  size_t segment = 0;
  for (int64_t i = 0; i < bus.frames(); ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    while (segment + 1 < points.size() && points[segment + 1].first <= t) ++segment;
    double gain = points[segment].second;
    if (t < points.front().first) {
      gain = points.front().second;
    } else if (segment + 1 < points.size()) {
      const auto& [t0, g0] = points[segment];
      const auto& [t1, g1] = points[segment + 1];
      gain = g0 + (g1 - g0) * (t - t0) / (t1 - t0);
    }
    bus.left[static_cast<size_t>(i)] *= static_cast<float>(gain);
    bus.right[static_cast<size_t>(i)] *= static_cast<float>(gain);
  }
}

void normalise(Stereo& bus, double peak) {
  constexpr double knee = 0.7;
  // A sample of 1.0 bends to about 0.93. The bus is then scaled so its highest shaped sample
  // equals peak, and a silent bus gets scale 0.
  auto shape = [](double x) {
    const double magnitude = std::fabs(x);
    if (magnitude <= knee) return x;
    const double above = knee + (1.0 - knee) * portable::tanh((magnitude - knee) / (1.0 - knee));
    return std::copysign(above, x);
  };
  double highest = 0.0;
  for (size_t n = 0; n < bus.left.size(); ++n)
    highest = std::max({highest, std::fabs(shape(bus.left[n])), std::fabs(shape(bus.right[n]))});
  const double scale = highest > 0.0 ? peak / highest : 0.0;
  for (size_t n = 0; n < bus.left.size(); ++n) {
    bus.left[n] = static_cast<float>(shape(bus.left[n]) * scale);
    bus.right[n] = static_cast<float>(shape(bus.right[n]) * scale);
  }
}

std::vector<int16_t> toPcm16(const Stereo& mix) {
  // The clamped range -1..1 maps to -32767..32767, and samples interleave left, right.
  auto pcm = [](float x) { return static_cast<int16_t>(std::lround(std::clamp(static_cast<double>(x), -1.0, 1.0) * 32767.0)); };
  std::vector<int16_t> samples(mix.left.size() * 2);
  for (size_t n = 0; n < mix.left.size(); ++n) {
    samples[2 * n] = pcm(mix.left[n]);
    samples[2 * n + 1] = pcm(mix.right[n]);
  }
  return samples;
}

}  // namespace glowmere::music
