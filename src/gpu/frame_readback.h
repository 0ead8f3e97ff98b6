#pragma once

#include <cstdint>
#include <vector>

#include "gpu/gpu_device.h"

namespace glowmere {

// The back buffer's pixels as 8-bit sRGB RGBA, rows from the top, tightly packed; its size goes
// to width and height. For tools and tests that look at the presented picture.
int32_t readBackBuffer(const GpuDevice& gpu, std::vector<uint8_t>& rgba, uint32_t& width, uint32_t& height);

}  // namespace glowmere
