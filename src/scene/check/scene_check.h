#pragma once

#include <string>
#include <vector>

#include "description/finding.h"

namespace glowmere {

// Reads a scene the way the player reads it at start-up, without a window, a device or sound:
// the scene files from `rootFile` down, every spec file with its kind's table, the meshes, images
// and the sound colour file with the music it names; paths are taken relative to the working
// directory, as the player takes them. Returns every problem in reading order: lines the readers
// ignore, files that are missing or cannot be used, include cycles, more children or views than
// the player has room for, and values that read differently from how they look.
std::vector<Finding> checkScene(const std::string& rootFile, const std::string& soundColorFile);

// The player's own files: scene/root.txt and general/soundcolor.txt, and the shader files and
// frame textures, each an error when neither the scene folder nor the program's data has it.
std::vector<Finding> checkScene();

}  // namespace glowmere
