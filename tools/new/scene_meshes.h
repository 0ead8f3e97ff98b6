#pragma once

#include <vector>

#include "scene_file.h"

namespace glowmere::newscene {

// The meshes of a new scene as OBJ text: meshes/ground.obj, a 20 x 20 square at y = 0, and
// meshes/shape.obj, a unit cube centred on the origin; with normals and texture coordinates.
std::vector<SceneFile> sceneMeshes();

}  // namespace glowmere::newscene
