#pragma once

#include "platform/gfx/device.h"

namespace glowmere {

// The device that the resource makers of gpu/ and world/ (render targets, textures, meshes, sprite
// sets, views) create on: the one createDevice made, null before and after it. Scene loading
// makes resources through those makers without a renderer at hand, so they find the device here.
gfx::Device* resourceDevice();
void setResourceDevice(gfx::Device* device);

}  // namespace glowmere
