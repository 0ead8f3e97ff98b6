#pragma once

#include "app/player_options.h"

namespace glowmere {

// The program: opens the window, starts every subsystem, runs the message loop with one frame per
// idle turn and tears everything down. Returns the exit code: 0 when start-up fails, otherwise the
// code of the quit message that ended the loop. It works in the current folder.
int runProgram(const PlayerOptions& options = {});

}  // namespace glowmere
