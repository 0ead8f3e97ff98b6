/*
 * Turns spec file key lines into track keys and reads sizes with a fallback. Each add function
 * parses the tokens with the matching parse routine and adds a key only when the parse succeeds,
 * so a malformed line adds nothing.
 */
#include "description/spec_values.h"

namespace glowmere {

void addScalarKeyLine(ScalarTrack& track, const TokenList& tokens, double factor) {
  TrackKey key;
  float value = 0.0f;
  // The value is widened to double before scaling and rounded to float once, so a factor such as
  // specFilePi is applied at double precision; e.g. 0.5 with specFilePi gives about 1.5708.
  if (parseScalarKey(tokens, key, value)) addKey(track, key, static_cast<float>(static_cast<double>(value) * factor));
}

void addVec3KeyLine(Vec3Track& track, const TokenList& tokens) {
  TrackKey key;
  math::Vec3 value;
  if (parseVec3Key(tokens, key, value)) addKey(track, key, value);
}

void addColorKeyLine(ColorTrack& track, const TokenList& tokens) {
  TrackKey key;
  math::Color value;
  if (parseColorKey(tokens, key, value)) addKey(track, key, value);
}

void addActivityKeyLine(ActivityTrack& track, const TokenList& tokens) {
  float duration = 0.0f;
  bool state = false;
  if (parseActivityKey(tokens, duration, state)) addKey(track, duration, state);
}

int32_t parseIntOr(const std::string& token, int32_t fallback) {
  const int32_t value = parseInt(token);
  // Only negatives fall back and zero is kept; e.g. "-3" with fallback 512 gives 512, "0" gives 0.
  return value < 0 ? fallback : value;
}

float parseFloatOr(const std::string& token, float fallback) {
  const float value = parseFloat(token);
  return value < 0.0f ? fallback : value;
}

}  // namespace glowmere
