/*
 * Defines the device globals that the header declares; each pointer starts null and the viewport
 * starts zeroed.
 */
#include "gpu/device_globals.h"

namespace glowmere {

gfx::Device* device = nullptr;
gfx::DeviceContext* immediateContext = nullptr;
gfx::SwapChain* swapChain = nullptr;
gfx::RenderTargetView* backBufferView = nullptr;
gfx::Viewport screenViewport{};

}  // namespace glowmere
