#include "platform/os/message_box.h"

#include <SDL.h>

#include <cstdio>

#include "platform/os/sdl_window.h"

namespace glowmere::os {

void showMessageBox(const char* text, const char* caption) {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    SDL_Window* parent = nullptr;
    if (Window* window = mainWindow()) parent = window->sdlWindow;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, parent) == 0) return;
  }
  std::fprintf(stderr, "%s: %s\n", caption, text);
  std::fflush(stderr);
}

}  // namespace glowmere::os
