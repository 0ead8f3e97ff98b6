#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/math/matrix.h"
#include "platform/os/window.h"

namespace glowmere {

// Size of the window's client area: what the device, the frame resources and the main view are
// made for. Changed only by the main loop's resize check, between two frames.
extern uint32_t clientWidth;
extern uint32_t clientHeight;

extern os::Window* mainWindowHandle;

// The sync interval each frame is presented with: 0 presents at once, 1 in step with the display.
extern uint32_t presentInterval;

// Written once as the first thing the program does; read only afterwards.
extern math::Matrix identityMatrix;

// Indices drawn in the current frame: zeroed at the start of each frame, raised by every indexed draw.
extern uint32_t frameIndexCount;

inline constexpr std::size_t titleBufferLength = 100;
// The window title, rebuilt after each frame.
extern char titleBuffer[titleBufferLength];

}  // namespace glowmere
