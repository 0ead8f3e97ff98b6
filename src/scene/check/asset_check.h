#pragma once

#include <string>

#include "scene/check/finding.h"

namespace glowmere {

// The files a scene names besides its text files. Each reports at the naming line why the player
// cannot use the file, and returns whether it can.

// An image read as a texture: a file stb_image decodes (PNG, JPEG, BMP, TGA).
bool checkImageFile(const std::string& path, const LineReport& report);
// A mesh file: one whose first mesh imports with triangles and at most 65536 vertices. Warns of a
// mesh without normals or texture coordinates.
bool checkMeshFile(const std::string& path, const LineReport& report);
// The music: a file that exists and that the sound engine can open as music. Without it the scene plays in silence, which tests
// and silent scenes do on purpose: a warning.
bool checkMusicFile(const std::string& path, const LineReport& report);

}  // namespace glowmere
