#pragma once

#include "effects/mesh_geometry_effect.h"

namespace glowmere {

// Meshes lit with an environment cube map (environment probe nodes), "EnvGeometry.fx". Outside
// cube mode the pixel stage gets all three buffers at b0, b1, b2; in cube mode only b2.
class EnvGeometryEffect : public MeshGeometryEffect {
 public:
  EnvGeometryEffect() : MeshGeometryEffect("EnvGeometry.fx", true) {}
};

}  // namespace glowmere
