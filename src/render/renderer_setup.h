#pragma once

#include <cstdint>

namespace glowmere {

// The lifetime of the shared frame objects (gpu/frame_resources.h) and the effect set.

// Start-up step: every shared frame object, the effect set last. The first failure among the
// steps that must succeed is returned.
int32_t createFrameResources();
// Remakes the back buffer and everything that follows the window's size, the main view and the
// water views included, and gives the heap's free pages back to the system. An empty size (0 in
// either direction) changes nothing.
int32_t resizeRenderer(uint32_t width, uint32_t height);
// Compiles the effect set anew from the shader files and, when every effect builds, puts it in
// place of the running one (made for the current client size). When one fails the running set
// stays and the failure is returned. The World's nodes still point at the old effects: rebuild it
// after a success.
int32_t recompileEffects();
// The GPU part of teardown: the World, the effects, the frame resources, then the device.
void releaseGpuResources();

}  // namespace glowmere
