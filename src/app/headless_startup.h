#pragma once

#include <cstdint>
#include <string>

#include "render/renderer.h"

namespace glowmere {

// The step that failed and its negative result.
struct StartupFailure {
  const char* step = nullptr;
  int32_t result = 0;
};

// The player's start-up with the renderer (at its render size) but without its window, update
// thread and sound engine: the device (headless, since there is no window), the frame resources and
// effects, the frame slots as the update thread starts them, the scene, and general/soundcolor.txt
// with its colour keys and music file name. Returns true when every step succeeded; otherwise
// releases what was made and says which step failed.
bool startHeadless(Renderer& renderer, StartupFailure& failure);

// What a tool tells its user when startHeadless failed: the step, its result, and the likely cause.
std::string describeStartupFailure(const StartupFailure& failure);

// Releases the World and every GPU object of the renderer, the device last.
void stopHeadless(Renderer& renderer);

}  // namespace glowmere
