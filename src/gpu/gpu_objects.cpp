/*
 * Builds two things that several GPU users share: a viewport covering a whole target, and a
 * sampled texture filled from the caller's texels, with its shader view stored in a RenderTarget
 * record.
 */
#include "gpu/gpu_objects.h"

namespace glowmere {

gfx::Viewport fullViewportOf(uint32_t width, uint32_t height) {
  return gfx::Viewport{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f, 1.0f};
}

int32_t uploadTexture(gfx::Device& device, uint32_t width, uint32_t height, gfx::Format format, const void* texels,
                      RenderTarget& target) {
  gfx::Texture2DDesc desc;
  desc.width = width;
  desc.height = height;
  desc.format = format;
  desc.bindFlags = gfx::bindShaderResource;
  gfx::SubresourceData initial;
  initial.data = texels;
  gfx::Texture2D* texture = nullptr;
  const int32_t result = device.createTexture2D(desc, &initial, &texture);
  // Stored before the check, so releasing the record also frees a texture whose shader view fails.
  target.texture = texture;
  if (result < 0) return result;
  return device.createShaderResourceView(texture, nullptr, &target.shaderView);
}

}  // namespace glowmere
