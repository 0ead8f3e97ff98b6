#include "frame_time.h"

#include <cmath>
#include <numeric>

namespace glowmere::capture {

FrameRate frameRateOf(double fps) {
  constexpr int64_t thousandths = 1000;
  const auto numerator = static_cast<int64_t>(std::llround(fps * thousandths));
  const int64_t divisor = std::gcd(numerator, thousandths);
  return divisor > 0 ? FrameRate{numerator / divisor, thousandths / divisor} : FrameRate{};
}

double frameTime(long long frame, FrameRate rate) {
  // Whole seconds and the rest apart: both products stay exact in a double for any frame a
  // capture can reach, so the result is the fraction's nearest double.
  const long long whole = frame / rate.numerator;
  const long long rest = frame % rate.numerator;
  return static_cast<double>(whole * rate.denominator) +
         static_cast<double>(rest * rate.denominator) / static_cast<double>(rate.numerator);
}

double frameStep(FrameRate rate) { return static_cast<double>(rate.denominator) / static_cast<double>(rate.numerator); }

long long sampleFrameOf(long long frame, FrameRate rate, int sampleRate) {
  // n = q * numerator + r: the q whole periods hold q * denominator * sampleRate sample frames
  // exactly; only the rest needs the division, and its product stays far inside 64 bits.
  const long long whole = frame / rate.numerator;
  const long long rest = frame % rate.numerator;
  return whole * rate.denominator * sampleRate + rest * rate.denominator * sampleRate / rate.numerator;
}

}  // namespace glowmere::capture
