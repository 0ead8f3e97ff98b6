/*
 * Builds the shared device core on a window context or, with no window, a headless one, then wraps
 * it in the public device, immediate context and, for windows, a swap chain. The core starts with
 * one reference, owned by the creating function, which drops it once the wrappers exist. On a
 * failure after the core is made, that reference and the swap chain are released, and the out
 * pointers stay null.
 */
#include "platform/gfx/device_creation.h"

#include "platform/gfx/device_core.h"
#include "platform/gfx/gl_debug_output.h"
#include "platform/gfx/result.h"

namespace glowmere::gfx {

namespace {

// The context factory sets result on failure, and that value is passed back unchanged; debug
// output and GL initialisation happen only once a context exists.
DeviceCore* makeCore(os::Window* window, DriverType driverType, int32_t& result) {
  std::unique_ptr<GlContext> context =
      window != nullptr ? createWindowContext(window, driverType, result) : createHeadlessContext(driverType, result);
  if (context == nullptr) return nullptr;
  installGlDebugOutput();
  auto* core = new DeviceCore(std::move(context));
  core->initialiseGl();
  return core;
}

}  // namespace

int32_t createDeviceAndSwapChain(DriverType driverType, os::Window* window, const SwapChainDesc& desc,
                                 Device** device, DeviceContext** context, SwapChain** swapChain) {
  // The out pointers are nulled before any work, so every later failure leaves them null.
  if (device == nullptr || context == nullptr || swapChain == nullptr) return resultInvalidArgument;
  *device = nullptr;
  *context = nullptr;
  *swapChain = nullptr;
  int32_t result = resultFail;
  DeviceCore* core = makeCore(window, driverType, result);
  if (core == nullptr) return result;
  auto* newSwapChain = new SwapChain(core, desc);
  result = newSwapChain->createBuffer();
  if (result < 0) {
    newSwapChain->release();
    core->release();
    return result;
  }
  *device = new Device(core, driverType);
  *context = new DeviceContext(core);
  *swapChain = newSwapChain;
  core->release();  // the device, the context and the swap chain hold it now
  return resultOk;
}

int32_t createHeadlessDevice(DriverType driverType, Device** device, DeviceContext** context) {
  if (device == nullptr || context == nullptr) return resultInvalidArgument;
  *device = nullptr;
  *context = nullptr;
  int32_t result = resultFail;
  DeviceCore* core = makeCore(nullptr, driverType, result);
  if (core == nullptr) return result;
  *device = new Device(core, driverType);
  *context = new DeviceContext(core);
  core->release();
  return resultOk;
}

}  // namespace glowmere::gfx
