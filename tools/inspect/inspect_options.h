#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/help_sections.h"

namespace CLI {
class App;
}

namespace glowmere::inspect {

// What the command line asks for.
struct InspectOptions {
  std::string sceneFolder;        // the scene's folder, worked in; empty: the current folder
  int frames = 1;                 // update frames to compute, at least 1
  float delta = 1.0f / 60.0f;     // seconds between two frames
  std::optional<float> levels;    // every sample level, set before each frame; untouched without it
  std::optional<float> time;      // compute up to the frame at or before this time instead
  uint32_t width = 1024;          // the client size the views are made for
  uint32_t height = 768;
  bool music = false;             // the loudness from the decoded music file instead of --levels
};

// What the command line is read into before it is checked.
struct InspectArguments {
  InspectOptions options;
  float time = 0.0f;
  float level = 0.0f;
  std::string size;
};

// The command line as --help shows it: name, description, options (bound to `arguments`) and
// footer. The manual page is written from the same description.
void describeInspectCommandLine(CLI::App& app, InspectArguments& arguments);
// The footer's exit codes, and the program's one-line summary.
HelpSections inspectHelpSections();

// Reads the command line. Returns nothing when the program goes on with the options; otherwise
// the exit code after the usage was printed (0 for --help) or a wrong option was reported with the
// usage (2).
std::optional<int> parseInspectOptions(int argc, char** argv, InspectOptions& options);

// The frames to compute so that the last one is the frame at or before `time`: frame k is
// computed at (k - 1) x delta.
int framesUpTo(float time, float delta);

}  // namespace glowmere::inspect
