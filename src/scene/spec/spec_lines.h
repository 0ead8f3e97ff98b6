#pragma once

#include <cstdint>

#include "anim/activity_track.h"
#include "anim/value_track.h"
#include "formats/text_tokens.h"

namespace glowmere {

struct RenderTarget;
struct GpuMesh;

// π rounded to single precision: angles in spec files are written in units of π radians.
inline constexpr double specFilePi = 3.1415927410125732;

// Key lines of the spec files, each added to its track when the line is a valid key.
void addScalarKeyLine(ScalarTrack& track, const TokenList& tokens, double factor);
void addColorKeyLine(ColorTrack& track, const TokenList& tokens);
void addActivityKeyLine(ActivityTrack& track, const TokenList& tokens);

// Sizes and distances of spec files: the value, or the fallback when it is negative.
int32_t parseIntOr(const std::string& token, int32_t fallback);
float parseFloatOr(const std::string& token, float fallback);

// A texture line replaces what the field held before; a mesh line too, unless the file gives no
// mesh, which leaves the field as it was.
void replaceTexture(RenderTarget*& field, const std::string& path);
void replaceMesh(GpuMesh*& field, const std::string& path);

}  // namespace glowmere
