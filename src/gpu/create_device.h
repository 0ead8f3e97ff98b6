#pragma once

#include <cstdint>

#include "gpu/gpu_device.h"
#include "platform/os/window.h"

namespace glowmere {

// Makes the device, its immediate context, the swap chain of `window` (an sRGB back buffer of
// width × height), the back buffer's view and the screen viewport into `gpu`. The driver types are
// tried in the order hardware, software, reference; each attempt writes "here" to the debugger
// output (os::debuggerOutput: standard error while a debugger is attached or
// GLOWMERE_DEBUGGER_OUTPUT=1). Without a window the device is headless and its back buffer an
// ordinary texture.
int32_t createDevice(GpuDevice& gpu, os::Window* window, uint32_t width, uint32_t height);

// Releases the back buffer's view, the swap chain, the immediate context and the device, in this
// order, after clearing the context's state; each is skipped when missing and set to null.
void releaseDevice(GpuDevice& gpu);

}  // namespace glowmere
