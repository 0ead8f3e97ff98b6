#pragma once

namespace glowmere {

// Puts the state the engine's layers share back as the program starts with it: slot 0 updating
// with delta and time 0, no loudness in either slot, silent sound levels and the scene's copy of
// the default render size. For tests and tools that run the engine more than once in a process.
void resetEngineState();

}  // namespace glowmere
