#pragma once

#include "effects/mesh_geometry_effect.h"

namespace glowmere {

// Ordinary meshes (mesh nodes), "StandardGeometry.fx". Outside cube mode the pixel stage gets
// only the object buffer (b2); b0 and b1 of the pixel stage stay as they were.
class StandardGeometryEffect : public MeshGeometryEffect {
 public:
  StandardGeometryEffect() : MeshGeometryEffect("StandardGeometry.fx", false) {}
};

}  // namespace glowmere
