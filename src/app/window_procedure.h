#pragma once

#include <cstdint>

#include "platform/os/window.h"

namespace glowmere {

// What the window procedure sends the keys to: the window's receiver (setKeyReceiver).
class KeyReceiver {
 public:
  // A key pressed in the window (its virtual key code), Escape excepted.
  virtual void keyPressed(uint64_t key) = 0;

 protected:
  ~KeyReceiver() = default;
};

// The main window's procedure: closing the window or pressing Escape ends the message loop with
// exit code 0; every other key goes to the window's key receiver, if one is set, and is otherwise
// swallowed; painting draws nothing (frames are drawn by the loop).
long windowProc(os::Window* window, const os::Message& message);
// What windowProc does with the message once it has looked up the window's receiver (null for none).
long handleWindowMessage(os::Window* window, KeyReceiver* keys, const os::Message& message);

// Makes `receiver` the window's key receiver, kept as its user data; null (the default) for none.
void setKeyReceiver(os::Window* window, KeyReceiver* receiver);

}  // namespace glowmere
