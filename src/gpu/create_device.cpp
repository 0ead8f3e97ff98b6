#include "gpu/create_device.h"

#include "gpu/gpu_objects.h"
#include "platform/gfx/device_creation.h"
#include "platform/gfx/result.h"
#include "platform/os/debug_output.h"

namespace glowmere {

int32_t createDevice(GpuDevice& gpu, os::Window* window, uint32_t width, uint32_t height) {
  const gfx::SwapChainDesc description{width, height, gfx::Format::R8G8B8A8_UNORM_SRGB, 1};
  int32_t result = gfx::resultFail;
  for (gfx::DriverType driverType :
       {gfx::DriverType::Hardware, gfx::DriverType::Software, gfx::DriverType::Reference}) {
    result = gfx::createDeviceAndSwapChain(driverType, window, description, &gpu.device, &gpu.context, &gpu.swapChain);
    // Every attempt, successful or not, is followed by "here" (on a line of its own) for a
    // debugger; a plain run's terminal does not see it.
    os::debuggerOutput("here\n");
    if (result >= 0) break;
  }
  if (result < 0) return result;

  gfx::Texture2D* buffer = nullptr;
  result = gpu.swapChain->getBuffer(0, &buffer);
  if (result < 0) return result;
  result = gpu.device->createRenderTargetView(buffer, nullptr, &gpu.backBufferView);
  buffer->release();
  if (result < 0) return result;

  gpu.screenViewport = fullViewportOf(width, height);
  return gfx::resultOk;
}

void releaseDevice(GpuDevice& gpu) {
  if (gpu.context != nullptr) gpu.context->clearState();
  gfx::safeRelease(gpu.backBufferView);
  gfx::safeRelease(gpu.swapChain);
  gfx::safeRelease(gpu.context);
  gfx::safeRelease(gpu.device);
}

}  // namespace glowmere
