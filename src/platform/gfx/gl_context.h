#pragma once

#include <cstdint>
#include <memory>

#include "platform/gfx/device.h"
#include "platform/gfx/device_creation.h"

namespace glowmere::os {
struct Window;
}

namespace glowmere::gfx {

// An OpenGL 4.5 context: on a window (SDL2) or headless (EGL surfaceless).
class GlContext {
 public:
  virtual ~GlContext() = default;
  virtual void makeCurrent() = 0;
  // Shows the window's default framebuffer; nothing for a headless context.
  virtual void swapBuffers() = 0;
  // Size of the window's default framebuffer in pixels; false for a headless context.
  virtual bool drawableSize(uint32_t& width, uint32_t& height) = 0;
  // 0: buffer swaps do not wait; n > 0: each swap waits for the n-th vertical blank. Nothing for a
  // headless context.
  virtual void setSwapInterval(uint32_t) {}
};

// Each returns null with a negative result when the driver type cannot be had: a hardware
// attempt refuses a software rasterizer, a software attempt refuses anything else, and the
// reference attempt takes a compatibility-profile context of any renderer.
std::unique_ptr<GlContext> createWindowContext(os::Window* window, DriverType driverType, int32_t& result);
std::unique_ptr<GlContext> createHeadlessContext(DriverType driverType, int32_t& result);

}  // namespace glowmere::gfx
