#pragma once

#include <SDL.h>

#include "platform/os/window.h"

namespace glowmere::os {

// The window as the platform layers see it (never included by the engine).
struct Window {
  SDL_Window* sdlWindow = nullptr;
  WindowProcedure procedure = nullptr;
  void* userData = nullptr;
};

}  // namespace glowmere::os
