#pragma once

#include <optional>
#include <string>

#include "app/player_options.h"

namespace glowmere {

// The outcome of reading the player's command line: the options to run with, or the exit code of
// a line that asked for help or the version (0, after printing it) or was wrong (2, after a
// one-line reason and the usage on standard error).
struct CommandLine {
  std::optional<PlayerOptions> options;
  int exitCode = 0;
};

CommandLine readCommandLine(int argc, const char* const* argv);

}  // namespace glowmere
