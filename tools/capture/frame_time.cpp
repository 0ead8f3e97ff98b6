#include "frame_time.h"

#include <cmath>
#include <numeric>

namespace glowmere::capture {

double frameTime(long long frame, FrameRate rate) {
  // Whole seconds and the rest apart: both products stay exact in a double for any frame a
  // capture can reach, so the result is the fraction's nearest double.
  const long long whole = frame / rate.num;
  const long long rest = frame % rate.num;
  return static_cast<double>(whole * rate.den) +
         static_cast<double>(rest * rate.den) / static_cast<double>(rate.num);
}

double frameStep(FrameRate rate) { return static_cast<double>(rate.den) / static_cast<double>(rate.num); }

long long sampleFrameOf(long long frame, FrameRate rate, int sampleRate) {
  // n = q * numerator + r: the q whole periods hold q * denominator * sampleRate sample frames
  // exactly; only the rest needs the division, and its product stays far inside 64 bits.
  const long long whole = frame / rate.num;
  const long long rest = frame % rate.num;
  return whole * rate.den * sampleRate + rest * rate.den * sampleRate / rate.num;
}

}  // namespace glowmere::capture
