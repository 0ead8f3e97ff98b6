#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "world/scene_node.h"

namespace glowmere::inspect {

// The settings that decide how a node with a kind looks in the frame of `slot`: its spec file, the
// mesh and texture paths its spec file names and whether each loaded, its current material and
// colours, a light's cone angle and colour, the on/off state, the water's size and speed. Null for
// a node without a kind. `sceneFile` is the file the node was read from.
nlohmann::ordered_json nodeLookJson(const SceneNode& node, const std::string& sceneFile, int slot);

}  // namespace glowmere::inspect
