#pragma once

#include "platform/gfx/device.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/swap_chain.h"

namespace glowmere {

// The device and what belongs to the window, made by createDevice and released by the GPU
// teardown. Used on the main thread only.
extern gfx::Device* device;
extern gfx::DeviceContext* immediateContext;
extern gfx::SwapChain* swapChain;
extern gfx::RenderTargetView* backBufferView;
// (0, 0, clientWidth, clientHeight), depth 0 to 1: where the final picture is drawn.
extern gfx::Viewport screenViewport;

}  // namespace glowmere
