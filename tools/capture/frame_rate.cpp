/*
 * Parses frame-rate text into a reduced fraction. The slash form reads both parts as digit runs,
 * and a plain number is taken over 1. A decimal becomes whole × 10^k + part over 10^k, unless it
 * matches an N × 1000/1001 rate to its written digits.
 */
#include "frame_rate.h"

#include <cmath>
#include <numeric>

namespace glowmere::capture {

namespace {

constexpr size_t maxDigits = 9;

// A run of 1 to maxDigits decimal digits as a number.
std::optional<int64_t> readDigits(std::string_view digits) {
  // The nine-digit cap keeps each part below 10^9, so whole × scale + part stays inside int64.
  if (digits.empty() || digits.size() > maxDigits) return std::nullopt;
  int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<FrameRate> reduced(int64_t num, int64_t den) {
  // This refuses zero rates and zero denominators.
  if (num <= 0 || den <= 0) return std::nullopt;
  const int64_t divisor = std::gcd(num, den);
  return FrameRate{num / divisor, den / divisor};
}

}  // namespace

std::optional<FrameRate> parseFrameRate(std::string_view text) {
  if (const size_t slash = text.find('/'); slash != std::string_view::npos) {
    const auto num = readDigits(text.substr(0, slash)), den = readDigits(text.substr(slash + 1));
    if (!num || !den) return std::nullopt;
    return reduced(*num, *den);
  }
  const size_t point = text.find('.');
  const auto whole = readDigits(text.substr(0, point));
  if (!whole) return std::nullopt;
  if (point == std::string_view::npos) return reduced(*whole, 1);
  const std::string_view fraction = text.substr(point + 1);
  // A point with no digits on one side, as in "30." or ".5", is refused.
  const auto part = readDigits(fraction);
  if (!part) return std::nullopt;
  int64_t scale = 1;
  for (size_t i = 0; i < fraction.size(); ++i) scale *= 10;
  if (*part != 0) {
    // The NTSC family: N * 1000 / 1001 written to the given digits.
    const double value = static_cast<double>(*whole) + static_cast<double>(*part) / static_cast<double>(scale);
    // For 29.97: 29.97 × 1.001 = 29.99997 rounds to 30, and 30 × 1000/1001 = 29.97003 lies within
    // 0.005, so the result is 30000/1001.
    const int64_t rounded = std::llround(value * 1.001);
    if (std::abs(static_cast<double>(rounded) * 1000.0 / 1001.0 - value) < 0.5 / static_cast<double>(scale)) {
      return reduced(rounded * 1000, 1001);
    }
  }
  // For 12.5 this gives 125/10, which reduces to 25/2; "30.0" skips the test above and gives
  // 300/10 = 30/1.
  return reduced(*whole * scale + *part, scale);
}

}  // namespace glowmere::capture
