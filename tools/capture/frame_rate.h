#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glowmere::capture {

// A frame rate as an exact fraction, frames per second = num / den (in lowest terms), so that frame
// n lies at n * den / num seconds without a rounding that grows with n, and a video's rate is the
// rate the frames were computed at (29.97 is 30000/1001 to a player, not 2997/100).
struct FrameRate {
  int64_t num = 30;
  int64_t den = 1;

  double perSecond() const { return static_cast<double>(num) / static_cast<double>(den); }
  // "num/den", as ffmpeg takes a rate.
  std::string text() const { return std::to_string(num) + "/" + std::to_string(den); }
  bool operator==(const FrameRate&) const = default;
};

// Reads a rate written as a whole number ("30"), a fraction ("30000/1001") or a decimal ("12.5").
// A decimal that is a whole rate slowed by 1000/1001 to the digits given is that fraction, as in
// video: 29.97 is 30000/1001, 23.976 is 24000/1001, 59.94 is 60000/1001. Nothing for any other text
// (signs, exponents, spaces, a zero denominator, more than 9 digits in a part).
std::optional<FrameRate> parseFrameRate(std::string_view text);

}  // namespace glowmere::capture
