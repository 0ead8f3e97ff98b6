#pragma once

#include <vector>

#include "scene_file.h"

namespace glowmere::newscene {

// The text files of a new scene: scene/root.txt with the eye, the ground, the shape and the spot
// light, their spec files and general/soundcolor.txt. Each begins with a "#" line saying what it
// is, which the readers skip like any line with an unknown first word.
std::vector<SceneFile> sceneTexts();

}  // namespace glowmere::newscene
