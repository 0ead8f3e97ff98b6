#pragma once

#include <cstdint>

#include "platform/gfx/device.h"
#include "world/world.h"

namespace glowmere {

class EffectSet;

// The scene file every scene starts from, relative to the scene's folder.
inline constexpr const char* sceneRootFile = "scene/root.txt";

// Start-up step: builds theWorld with its main view (id 0, the client size, a default camera),
// its light volumes, and the node tree read from "scene/root.txt". A missing scene file leaves an
// empty root and is no failure. Ends by giving the heap's free pages back to the system.
// What a scene is built for: the device its textures, meshes and views are made on, the effects
// its geometry kinds draw with and the render size its main view (and, at half that size, its
// water's mirror views) are made for.
struct SceneTarget {
  gfx::Device& device;
  const EffectSet* effects = nullptr;
  uint32_t width = 0;
  uint32_t height = 0;
};

int32_t setupScene(const SceneTarget& target);
// setupScene for a rebuild while `previous` (the World being replaced) still lives: the image and
// mesh files it was built with and that have not changed since are taken from it instead of being
// read again, and so are its views and light volumes where the new World asks for the same (the
// rest of them are destroyed; `previous` keeps its nodes and files). The caller destroys
// `previous` afterwards.
int32_t setupSceneAfter(const SceneTarget& target, World* previous);

}  // namespace glowmere
