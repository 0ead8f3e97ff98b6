#pragma once

#include "platform/os/window.h"

namespace glowmere {

// The main window's procedure: closing the window or pressing Escape ends the message loop with
// exit code 0; every other key is swallowed; painting draws nothing (frames are drawn by the loop).
long windowProc(os::Window* window, const os::Message& message);

}  // namespace glowmere
