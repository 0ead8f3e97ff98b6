#pragma once

#include <cstdint>

namespace glowmere {

// Makes the device, its immediate context, the swap chain of the main window (an sRGB back buffer
// of clientWidth × clientHeight), backBufferView and screenViewport. The driver types are tried
// in the order hardware, software, reference; each attempt writes "here" to the debugger output
// (os::debuggerOutput: standard error while a debugger is attached or GLOWMERE_DEBUGGER_OUTPUT=1).
// Without a main window the device is headless and its back buffer an ordinary texture.
int32_t createDevice();

// Releases backBufferView, swapChain, immediateContext and device, in this order, after clearing
// the context's state; each is skipped when missing and set to null.
void releaseDevice();

}  // namespace glowmere
