/*
 * Copies the swap chain's back buffer into CPU memory through gfx::readTexture and reports its
 * size.
 */
#include "gpu/frame_readback.h"

#include "platform/gfx/readback.h"
#include "platform/gfx/result.h"

namespace glowmere {

int32_t readBackBuffer(const GpuDevice& gpu, std::vector<uint8_t>& rgba, uint32_t& width, uint32_t& height) {
  // Without a swap chain or a context there is nothing to read.
  if (gpu.swapChain == nullptr || gpu.context == nullptr) return gfx::resultFail;
  gfx::Texture2D* buffer = nullptr;
  int32_t result = gpu.swapChain->getBuffer(0, &buffer);
  if (result < 0) return result;
  result = gfx::readTexture(gpu.context, buffer, 0, 0, rgba);
  // The size is taken before the buffer is released and is written out whether or not the read
  // succeeded.
  const gfx::Texture2DDesc description = buffer->desc();
  buffer->release();
  width = description.width;
  height = description.height;
  return result;
}

}  // namespace glowmere
