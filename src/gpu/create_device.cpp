#include "gpu/create_device.h"

#include "core/globals.h"
#include "gpu/device_globals.h"
#include "platform/gfx/device_creation.h"
#include "platform/gfx/result.h"
#include "platform/os/debug_output.h"

namespace glowmere {

int32_t createDevice() {
  const gfx::SwapChainDesc description{clientWidth, clientHeight, gfx::Format::R8G8B8A8_UNORM_SRGB, 1};
  int32_t result = gfx::resultFail;
  for (gfx::DriverType driverType :
       {gfx::DriverType::Hardware, gfx::DriverType::Software, gfx::DriverType::Reference}) {
    result = gfx::createDeviceAndSwapChain(driverType, mainWindowHandle, description, &device, &immediateContext,
                                           &swapChain);
    // Every attempt, successful or not, is followed by "here" (on a line of its own) for a
    // debugger; a plain run's terminal does not see it.
    os::debuggerOutput("here\n");
    if (result >= 0) break;
  }
  if (result < 0) return result;

  gfx::Texture2D* buffer = nullptr;
  result = swapChain->getBuffer(0, &buffer);
  if (result < 0) return result;
  result = device->createRenderTargetView(buffer, nullptr, &backBufferView);
  buffer->release();
  if (result < 0) return result;

  screenViewport = gfx::Viewport{0.0f, 0.0f, static_cast<float>(clientWidth), static_cast<float>(clientHeight),
                                 0.0f, 1.0f};
  return gfx::resultOk;
}

void releaseDevice() {
  if (immediateContext != nullptr) immediateContext->clearState();
  gfx::safeRelease(backBufferView);
  gfx::safeRelease(swapChain);
  gfx::safeRelease(immediateContext);
  gfx::safeRelease(device);
}

}  // namespace glowmere
