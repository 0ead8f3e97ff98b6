#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace glowmere {

// How the player was asked to run. The defaults are the plain player: the current folder, a
// 1024 x 768 window, no vertical sync, from time 0 until it is closed.
struct PlayerOptions {
  std::string sceneFolder;  // empty: the current folder
  uint32_t width = 1024;
  uint32_t height = 768;
  bool fullscreen = false;
  bool vsync = false;
  float from = 0.0f;                 // the scene time of the first frame shown
  std::optional<float> loopEnd;      // with a loop: the time at which the scene jumps back to `from`
  float scale = 1.0f;                // the render size as a fraction of the window's, 0.25 to 1
  bool watch = false;                // authoring: reload what changes, keys to pause and jump
  // A show ends by itself, as Escape ends it: at the scene time `end`, or, with `endWithMusic`,
  // when the music has played out.
  std::optional<float> end;
  bool endWithMusic = false;
};

}  // namespace glowmere
