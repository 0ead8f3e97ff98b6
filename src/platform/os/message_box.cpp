#include "platform/os/message_box.h"

#include <SDL.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>

#include "platform/os/stop_signals.h"

namespace glowmere::os {

namespace {

std::atomic<bool> boxesShown{true};

// SDL shows a box in a child process of its own, made while the box is opening. The box belongs to
// this process and goes with it, whatever ends it: such a child is killed when the thread that
// made it ends.
std::atomic<bool> boxOpening{false};
pid_t boxOwner = 0;

void tieBoxToItsOwner() {
  if (!boxOpening.load(std::memory_order_relaxed)) return;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != boxOwner) raise(SIGKILL);  // the owner ended before the tie was made
}

// Shows the box; false when it cannot be shown.
bool showBox(const char* text, const char* caption) {
  static const bool tied = pthread_atfork(nullptr, nullptr, &tieBoxToItsOwner) == 0;
  (void)tied;
  // Only a person ends the wait for the answer: a stop signal ends the program at once.
  const StopEndsAtOnce waitForAnswer;
  boxOwner = getpid();
  boxOpening = true;
  const bool shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr) == 0;
  boxOpening = false;
  return shown;
}

}  // namespace

void setMessageBoxesShown(bool shown) { boxesShown = shown; }

void showMessageBox(const char* text, const char* caption) {
  // The box has no owner window: it stands on its own beside the main window, if there is one.
  if (boxesShown && SDL_WasInit(SDL_INIT_VIDEO) != 0 && showBox(text, caption)) return;
  std::fprintf(stderr, "%s: %s\n", caption, text);
  std::fflush(stderr);
}

}  // namespace glowmere::os
