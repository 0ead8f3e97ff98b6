#pragma once

#include <cstdint>

#include "platform/gfx/device.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/swap_chain.h"

namespace glowmere {

// The device and what belongs to its window, made by createDevice and released by releaseDevice.
// Used on the main thread only.
struct GpuDevice {
  gfx::Device* device = nullptr;
  gfx::DeviceContext* context = nullptr;
  gfx::SwapChain* swapChain = nullptr;
  gfx::RenderTargetView* backBufferView = nullptr;
  // (0, 0, render width, render height), depth 0 to 1: where the final picture is drawn.
  gfx::Viewport screenViewport{};
  // Indices drawn in the current frame: zeroed at the start of each frame, raised by every indexed
  // draw; the window title shows it.
  uint32_t frameIndexCount = 0;
};

}  // namespace glowmere
