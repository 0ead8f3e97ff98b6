#pragma once

namespace glowmere {

// Installs the six node kinds ("NODE", "EYE", "LIGHT", "POINTLIGHT", "WATER", "ENV") as the kinds
// that scene files' SPEC lines make. The geometry kinds take their effects from effectSet.
void installNodeKinds();

}  // namespace glowmere
