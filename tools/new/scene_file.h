#pragma once

#include <string>

namespace glowmere::newscene {

// One file of a new scene: its path relative to the scene's folder and its bytes.
struct SceneFile {
  std::string path;
  std::string bytes;
};

}  // namespace glowmere::newscene
