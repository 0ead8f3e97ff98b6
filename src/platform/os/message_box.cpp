#include "platform/os/message_box.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>

namespace glowmere::os {

namespace {

std::atomic<bool> boxesShown{true};

}  // namespace

void setMessageBoxesShown(bool shown) { boxesShown = shown; }

void showMessageBox(const char* text, const char* caption) {
  // The box has no owner window: it stands on its own beside the main window, if there is one.
  if (boxesShown && SDL_WasInit(SDL_INIT_VIDEO) != 0 &&
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr) == 0) {
    return;
  }
  std::fprintf(stderr, "%s: %s\n", caption, text);
  std::fflush(stderr);
}

}  // namespace glowmere::os
