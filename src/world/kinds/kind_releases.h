#pragma once

namespace glowmere {

// Free a kind object with what it owns: meshes, textures, tracks. The views stay: they belong to
// the World. A null object is ignored.
void freeMeshNode(void* kind);
void freeEnvProbe(void* kind);
void freeEye(void* kind);
void freeSpotLight(void* kind);
void freePointLight(void* kind);
void freeWater(void* kind);

}  // namespace glowmere
