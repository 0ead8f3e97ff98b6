#pragma once

#include "description/spec_kind.h"

namespace glowmere {

// The spec file kinds of the six node kinds, each read by the file of its name in this folder.
extern const SpecKind meshSpecKind;        // "NODE"
extern const SpecKind eyeSpecKind;         // "EYE"
extern const SpecKind spotLightSpecKind;   // "LIGHT"
extern const SpecKind pointLightSpecKind;  // "POINTLIGHT"
extern const SpecKind waterSpecKind;       // "WATER"
extern const SpecKind envProbeSpecKind;    // "ENV"

}  // namespace glowmere
