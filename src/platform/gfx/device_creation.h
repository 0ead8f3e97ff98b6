#pragma once

#include <cstdint>

#include "platform/gfx/device.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/swap_chain.h"

namespace glowmere::os {
struct Window;
}

namespace glowmere::gfx {

// Creates a device of the driver type with its immediate context and a swap chain for the window.
// With a null window the device is headless (an off-screen context that needs no display) and the
// swap chain's buffer is an ordinary texture. On failure every out pointer is left null.
int32_t createDeviceAndSwapChain(DriverType driverType, os::Window* window, const SwapChainDesc& desc,
                                 Device** device, DeviceContext** context, SwapChain** swapChain);

// A headless device and its immediate context, for programs and tests that render without a
// window.
int32_t createHeadlessDevice(DriverType driverType, Device** device, DeviceContext** context);

// Whether the renderer string names one of Mesa's software rasterizers.
bool isSoftwareRenderer(const char* renderer);
// Whether the renderer fits the driver type: hardware takes anything but a software rasterizer,
// software only one of those, reference anything.
bool rendererFitsDriverType(const char* renderer, DriverType driverType);

}  // namespace glowmere::gfx
