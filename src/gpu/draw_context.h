#pragma once

#include <cstdint>

#include "gpu/frame_resources.h"
#include "gpu/gpu_device.h"

namespace glowmere {

// What drawing code works with: the device (its immediate context, back buffer and the frame's
// index count) and the shared frame objects. Both belong to the renderer, which hands this out.
struct DrawContext {
  GpuDevice* gpu = nullptr;
  const FrameResources* frame = nullptr;

  gfx::DeviceContext& context() const { return *gpu->context; }
  // Adds indices drawn to the frame's count.
  void countIndices(uint32_t count) const { gpu->frameIndexCount += count; }
};

}  // namespace glowmere
