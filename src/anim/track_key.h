#pragma once

#include <cstdint>

namespace glowmere {

// Key kinds of value tracks, as codes. A pause key's code is 4 + n, n from its key line.
inline constexpr int16_t KeyJump = 0;         // "J": hold the start value, then take the key's value
inline constexpr int16_t KeyLerp = 1;         // "I": move linearly from the start value to the key's
inline constexpr int16_t KeyStop = 2;         // "S": keep the shown value for good
inline constexpr int16_t KeySoundOffset = 3;  // "SO": sets the track's sound factor, adds no key
inline constexpr int16_t KeyPause = 4;        // "P": leave the value alone for the segment

// One key of a value track: its kind and the length of its segment. Keys are relative: each holds
// the duration of its own segment.
struct TrackKey {
  int16_t kind = 0;
  float duration = 0.0f;
};

}  // namespace glowmere
