#pragma once

namespace glowmere {

// The player's exit codes, as --help and the README list them. A stop signal (SIGINT, SIGTERM)
// ends it by that signal instead, after cleaning up (a shell shows 128 + the signal's number).
inline constexpr int exitEnded = 0;           // Escape, or the window was closed
inline constexpr int exitSceneFailed = 1;     // the scene could not be started or played on
inline constexpr int exitCommandLine = 2;     // a wrong command line, or SCENE_DIR cannot be worked in
inline constexpr int exitNoDisplay = 3;       // no window: no display can be reached

}  // namespace glowmere
