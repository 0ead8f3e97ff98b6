#pragma once

#include <cstdint>

#include "render/renderer.h"

namespace glowmere {

// The lifetime of the renderer's device, shared frame objects (gpu/frame_resources.h) and effect
// set.

// Start-up step: the device for the renderer's window (headless without one) at its render size.
int32_t createRendererDevice(Renderer& renderer);
// Start-up step: every shared frame object, the effect set last. The first failure among the
// steps that must succeed is returned.
int32_t createFrameResources(Renderer& renderer);
// Remakes the back buffer and everything that follows the render size, the main view and the
// water views included, makes width x height the render size and gives the heap's free pages back
// to the system. An empty size (0 in either direction) changes nothing.
int32_t resizeRenderer(Renderer& renderer, uint32_t width, uint32_t height);
// Compiles the effect set anew from the shader files and, when every effect builds, puts it in
// place of the running one (made for the current render size). When one fails the running set
// stays and the failure is returned. The World's nodes still point at the old effects: rebuild it
// after a success.
int32_t recompileEffects(Renderer& renderer);
// The GPU part of teardown: the World, the effects, the frame resources, then the device.
void releaseGpuResources(Renderer& renderer);

}  // namespace glowmere
