#pragma once

#include <cstdint>

#include "platform/os/window.h"

namespace glowmere {

// The main window's procedure: closing the window or pressing Escape ends the message loop with
// exit code 0; every other key goes to the key handler, if one is set, and is otherwise
// swallowed; painting draws nothing (frames are drawn by the loop).
long windowProc(os::Window* window, const os::Message& message);

// Receives the virtual key code of every key pressed but Escape; null (the default) for none.
using KeyHandler = void (*)(uint64_t key);
void setKeyHandler(KeyHandler handler);

}  // namespace glowmere
