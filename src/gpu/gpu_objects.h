#pragma once

#include <cstdint>

#include "gpu/render_target.h"
#include "platform/gfx/device.h"
#include "platform/gfx/device_context.h"

namespace glowmere {

// Small makers that the renderer, the views and the effects share.

// The viewport (0, 0, width, height) with depth 0 to 1: all of a target of that size.
gfx::Viewport fullViewportOf(uint32_t width, uint32_t height);

// A width x height texture of one mip level holding `texels` (rows tightly packed in `format`),
// with a shader view, made into `target`: what the texture gets is stored in it also when a step
// fails. Returns the first failure.
int32_t uploadTexture(gfx::Device& device, uint32_t width, uint32_t height, gfx::Format format, const void* texels,
                      RenderTarget& target);

}  // namespace glowmere
