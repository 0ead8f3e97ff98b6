#pragma once

#include <cstdint>
#include <string>

#include "anim/activity_track.h"
#include "anim/value_track.h"
#include "formats/text_tokens.h"

namespace glowmere {

// π rounded to single precision: angles in scene and spec files are written in units of π radians.
inline constexpr double specFilePi = 3.1415927410125732;

// Key lines, each added to its track when the line is a valid key; the scalar value times `factor`.
void addScalarKeyLine(ScalarTrack& track, const TokenList& tokens, double factor = 1.0);
void addVec3KeyLine(Vec3Track& track, const TokenList& tokens);
void addColorKeyLine(ColorTrack& track, const TokenList& tokens);
void addActivityKeyLine(ActivityTrack& track, const TokenList& tokens);

// Sizes and distances of spec files: the value, or the fallback when it is negative.
int32_t parseIntOr(const std::string& token, int32_t fallback);
float parseFloatOr(const std::string& token, float fallback);

}  // namespace glowmere
