#pragma once

#include "app/player_options.h"

namespace glowmere {

// The program: opens the window, starts every subsystem, runs the message loop with one frame per
// idle turn and tears everything down. Returns the exit code (exit_codes.h): the code of the quit
// message that ended the loop (0, or 128 + a stop signal's number); exitNoDisplay when no window
// can be made, exitSceneFailed when start-up fails or the scene cannot be played on, each after
// saying why on standard error. It works in the current folder.
int runProgram(const PlayerOptions& options = {});

}  // namespace glowmere
