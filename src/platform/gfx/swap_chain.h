#pragma once

#include <cstdint>

#include "platform/gfx/format.h"
#include "platform/gfx/object.h"
#include "platform/gfx/resources.h"

namespace glowmere::gfx {

struct DeviceCore;
class GlTexture2D;

struct SwapChainDesc {
  uint32_t width = 0;
  uint32_t height = 0;
  Format format = Format::R8G8B8A8_UNORM_SRGB;
  uint32_t bufferCount = 1;
};

// The window's one back buffer: a texture that is rendered into like any other and shown by
// present. Without a window (a headless device) present only finishes the queued work.
class SwapChain : public Object {
 public:
  // Buffer 0 as a 2D texture, with a reference for the caller.
  int32_t getBuffer(uint32_t index, Texture2D** out);
  // Makes a new buffer of the given size (0: the window's present size). Fails while a reference
  // to the old buffer other than the swap chain's own is held.
  int32_t resizeBuffers(uint32_t bufferCount, uint32_t width, uint32_t height, Format format, uint32_t flags);
  // Shows the back buffer in the window. Sync interval 0: no wait for the vertical blank; n: after
  // the n-th one.
  int32_t present(uint32_t syncInterval, uint32_t flags);

  SwapChain(DeviceCore* core, const SwapChainDesc& desc);
  ~SwapChain() override;
  int32_t createBuffer();

 private:
  DeviceCore* deviceCore;
  SwapChainDesc description;
  GlTexture2D* buffer = nullptr;
  uint32_t readFramebuffer = 0;
  uint32_t swapInterval = 0;  // the context starts without waiting for the vertical blank
};

}  // namespace glowmere::gfx
