/*
 * Fits SDL to a message loop with exactly one window. File-scope state holds that window and a
 * pending quit. createMainWindow fills the state and peekMessage turns stop signals, SDL events
 * and posted quits into Messages, in that priority. dispatchMessage hands every message except
 * Quit to the window's procedure. destroyMainWindow resets the state, so a window can be created
 * again afterwards.
 */
#include "platform/os/window.h"

#include <SDL.h>

#include <string>
#include <string_view>

#include "platform/os/sdl_window.h"
#include "platform/os/stop_signals.h"

namespace glowmere::os {

namespace {

// The one window; a null sdlWindow means none exists, which createMainWindow, mainWindow and
// destroyMainWindow all test.
Window theWindow;
// Set by postQuitMessage and taken once by peekMessage; a second post before it is taken only
// replaces the code.
bool quitPosted = false;
int quitCode = 0;

uint64_t virtualKeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE: return virtualKeyEscape;
    case SDLK_SPACE: return virtualKeySpace;
    case SDLK_HOME: return virtualKeyHome;
    case SDLK_LEFT: return virtualKeyLeft;
    case SDLK_RIGHT: return virtualKeyRight;
    default:
      // Letters map to their capital's code: for SDLK_r, key - SDLK_a is 17, giving 'A' + 17 =
      // 'R'.
      if (key >= SDLK_a && key <= SDLK_z) return static_cast<uint64_t>('A' + (key - SDLK_a));
      return virtualKeyOther;
  }
}

// Both SDL_QUIT and a close of the window give Destroy; any other event, including other window
// events, stays Other with wParam 0.
Message translate(const SDL_Event& event) {
  Message message;
  switch (event.type) {
    case SDL_QUIT:
      message.type = MessageType::Destroy;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) message.type = MessageType::Destroy;
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) message.type = MessageType::Paint;
      break;
    case SDL_KEYDOWN:
      message.type = MessageType::KeyDown;
      message.wParam = virtualKeyOf(event.key.keysym.sym);
      break;
    default:
      break;
  }
  return message;
}

// When no display can be reached, SDL falls back to a driver that draws off screen: the program
// would play on in a window nobody can see. Such drivers are used only when SDL_VIDEODRIVER names
// them.
bool onVisibleDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  const std::string_view name = driver;
  // Every driver except these two off-screen ones counts as visible.
  if (name != "offscreen" && name != "dummy") return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // This is a substring match, so SDL_VIDEODRIVER set to "x11,dummy" still counts as naming dummy.
  return asked != nullptr && std::string_view(asked).find(name) != std::string_view::npos;
}

}  // namespace

Window* createMainWindow(const WindowDescription& description, std::string* why) {
  std::string unused;
  // When the caller passes no pointer, the reason goes to a local, so the code below can always
  // assign it.
  std::string& reason = why != nullptr ? *why : unused;
  if (theWindow.sdlWindow != nullptr) {
    reason = "the program has its window already";
    return nullptr;
  }
  // The class name becomes the X11 WM_CLASS of the window.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", description.className, 1);
  SDL_SetHint(SDL_HINT_APP_NAME, description.className);
  // Each failure after this point quits the video subsystem again, so every successful init is
  // paired with a quit.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    reason = std::string("cannot open the window system: ") + SDL_GetError();
    return nullptr;
  }
  if (!onVisibleDisplay()) {
    reason = std::string("cannot open the window system: no display can be reached (DISPLAY is \"") +
             (SDL_getenv("DISPLAY") != nullptr ? SDL_getenv("DISPLAY") : "") + "\")";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  theWindow.sdlWindow = SDL_CreateWindow(
      description.title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
      static_cast<int>(description.clientWidth), static_cast<int>(description.clientHeight),
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL |
          (description.fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u));
  if (theWindow.sdlWindow == nullptr) {
    reason = std::string("cannot create the window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // The procedure is stored only on success, so a failed call leaves theWindow all null.
  theWindow.procedure = description.procedure;
  return &theWindow;
}

Window* mainWindow() { return theWindow.sdlWindow != nullptr ? &theWindow : nullptr; }

void showWindow(Window* window) {
  if (window != nullptr && window->sdlWindow != nullptr) SDL_ShowWindow(window->sdlWindow);
}

void destroyMainWindow() {
  if (theWindow.sdlWindow == nullptr) return;
  SDL_DestroyWindow(theWindow.sdlWindow);
  // Resetting clears procedure and userData too, so dispatchMessage and windowUserData no longer
  // reach the old window's values.
  theWindow = Window{};
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool peekMessage(Message& message) {
  // A stop signal ends the loop before anything else, with the exit code a shell gives it.
  if (const int signal = stopSignal(); signal != 0) {
    message = Message{MessageType::Quit, static_cast<uint64_t>(128 + signal)};
    return true;
  }
  SDL_Event event;
  // SDL is polled only while video is initialised, so before createMainWindow or after
  // destroyMainWindow the loop sees only signals and posted quits.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_PollEvent(&event) != 0) {
    message = translate(event);
    return true;
  }
  // A posted quit waits until the SDL queue is empty, so events queued before it are still
  // dispatched.
  if (quitPosted) {
    quitPosted = false;
    message = Message{MessageType::Quit, static_cast<uint64_t>(quitCode)};
    return true;
  }
  return false;
}

void dispatchMessage(const Message& message) {
  // Quit is meant for the loop itself and never reaches the procedure.
  if (message.type == MessageType::Quit) return;
  if (theWindow.procedure != nullptr) {
    theWindow.procedure(mainWindow(), message);
  }
}

void postQuitMessage(int exitCode) {
  quitPosted = true;
  quitCode = exitCode;
}

long defaultWindowProcedure(Window*, const Message&) { return 0; }

void setWindowUserData(Window* window, void* data) {
  if (window != nullptr) window->userData = data;
}

void* windowUserData(const Window* window) { return window != nullptr ? window->userData : nullptr; }

bool getClientSize(Window* window, uint32_t& width, uint32_t& height) {
  if (window == nullptr || window->sdlWindow == nullptr) return false;
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window->sdlWindow, &w, &h);
  // Negative sizes are refused rather than converted to huge unsigned values.
  if (w < 0 || h < 0) return false;
  width = static_cast<uint32_t>(w);
  height = static_cast<uint32_t>(h);
  return true;
}

void setWindowTitle(Window* window, const char* title) {
  if (window != nullptr && window->sdlWindow != nullptr) SDL_SetWindowTitle(window->sdlWindow, title);
}

}  // namespace glowmere::os
