/*
 * Routes the main window's messages: windowProc takes the key receiver stored as the window's user
 * data and passes it to handleWindowMessage, which quits on destroy or Escape and forwards the
 * other keys.
 */
#include "app/window_procedure.h"

namespace glowmere {

void setKeyReceiver(os::Window* window, KeyReceiver* receiver) { os::setWindowUserData(window, receiver); }

long windowProc(os::Window* window, const os::Message& message) {
  // The user data is only ever set by setKeyReceiver, from a KeyReceiver*.
  return handleWindowMessage(window, static_cast<KeyReceiver*>(os::windowUserData(window)), message);
}

long handleWindowMessage(os::Window* window, KeyReceiver* keys, const os::Message& message) {
  switch (message.type) {
    case os::MessageType::Destroy:
      os::postQuitMessage(0);
      return 0;
    case os::MessageType::Paint:
      return 0;
    case os::MessageType::KeyDown:
      // Escape is tested first, so it quits even with no receiver set and never reaches one.
      if (message.wParam == os::virtualKeyEscape) {
        os::postQuitMessage(0);
      } else if (keys != nullptr) {
        keys->keyPressed(message.wParam);
      }
      return 0;
    default:
      return os::defaultWindowProcedure(window, message);
  }
}

}  // namespace glowmere
