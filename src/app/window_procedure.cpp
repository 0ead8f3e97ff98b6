#include "app/window_procedure.h"

namespace glowmere {

namespace {

KeyHandler keyHandler = nullptr;

}  // namespace

void setKeyHandler(KeyHandler handler) { keyHandler = handler; }

long windowProc(os::Window* window, const os::Message& message) {
  switch (message.type) {
    case os::MessageType::Destroy:
      os::postQuitMessage(0);
      return 0;
    case os::MessageType::Paint:
      return 0;
    case os::MessageType::KeyDown:
      if (message.wParam == os::virtualKeyEscape) {
        os::postQuitMessage(0);
      } else if (keyHandler != nullptr) {
        keyHandler(message.wParam);
      }
      return 0;
    default:
      return os::defaultWindowProcedure(window, message);
  }
}

}  // namespace glowmere
