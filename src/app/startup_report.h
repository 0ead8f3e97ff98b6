#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace glowmere {

// What the player says when its start-up failed in `step` with `result`, working in `folder`: the
// step and its result; then, when the folder holds no scene (no scene/root.txt; the shader files and
// frame textures come with the program), that it is not a scene's and where to start the player
// instead.
// Lines that end in a line break, the first beginning "glowmere: ".
std::string describeFailedStartup(const char* step, int32_t result, const std::filesystem::path& folder);

}  // namespace glowmere
