#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/device_context.h"
#include "platform/gfx/resources.h"

namespace glowmere::gfx {

// Copies one mip level of one array slice (cube face, or depth slice of a 3D texture) back to
// memory: rows from the top, tightly packed, in the texture's format (depth as 32-bit floats).
// For tests and tools; it waits for the GPU.
int32_t readTexture(DeviceContext* context, Resource* texture, uint32_t mipLevel, uint32_t slice,
                    std::vector<uint8_t>& out);

// The contents of a buffer.
int32_t readBuffer(DeviceContext* context, Buffer* buffer, std::vector<uint8_t>& out);

}  // namespace glowmere::gfx
