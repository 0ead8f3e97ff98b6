#include "gpu/frame_readback.h"

#include "gpu/device_globals.h"
#include "platform/gfx/readback.h"
#include "platform/gfx/result.h"

namespace glowmere {

int32_t readBackBuffer(std::vector<uint8_t>& rgba, uint32_t& width, uint32_t& height) {
  if (swapChain == nullptr || immediateContext == nullptr) return gfx::resultFail;
  gfx::Texture2D* buffer = nullptr;
  int32_t result = swapChain->getBuffer(0, &buffer);
  if (result < 0) return result;
  result = gfx::readTexture(immediateContext, buffer, 0, 0, rgba);
  const gfx::Texture2DDesc description = buffer->desc();
  buffer->release();
  width = description.width;
  height = description.height;
  return result;
}

}  // namespace glowmere
