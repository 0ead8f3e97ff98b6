#pragma once

#include <cstdint>

#include "world/world.h"

namespace glowmere {

// The scene file every scene starts from, relative to the scene's folder.
inline constexpr const char* sceneRootFile = "scene/root.txt";

// Start-up step: builds theWorld with its main view (id 0, the client size, a default camera),
// its light volumes, and the node tree read from "scene/root.txt". A missing scene file leaves an
// empty root and is no failure. Ends by giving the heap's free pages back to the system.
int32_t setupScene();
// setupScene for a rebuild while `previous` (the World being replaced) still lives: the image and
// mesh files it was built with and that have not changed since are taken from it instead of being
// read again. The caller destroys `previous` afterwards.
int32_t setupSceneAfter(const World* previous);

}  // namespace glowmere
