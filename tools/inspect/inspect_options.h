#pragma once

#include <optional>
#include <span>
#include <string>

namespace glowmere::inspect {

// What the command line asks for.
struct InspectOptions {
  int frames = 1;                 // update frames to compute, at least 1
  float delta = 1.0f / 60.0f;     // seconds between two frames
  std::optional<float> levels;    // every sample level, set before each frame; untouched without it
  bool help = false;
};

inline constexpr const char* inspectUsage =
    "usage: glowmere-inspect [--frames N] [--delta S] [--levels X]\n"
    "Run in a scene's working directory. Starts the scene as the player does, on a headless\n"
    "device and without music, computes N update frames (default 1) S seconds apart (default\n"
    "1/60), with all 256 sample levels set to X before each frame when given, and prints the\n"
    "views, nodes, main camera, draw lists and loudness of the last frame as JSON.\n";

// Reads the arguments after the program name. On a fault returns nothing and says why in `error`.
std::optional<InspectOptions> parseInspectOptions(std::span<const char* const> arguments, std::string& error);

}  // namespace glowmere::inspect
