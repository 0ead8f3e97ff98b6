/*
 * Builds a SpriteSet by uploading the sprite points as one vertex buffer and loading the shared
 * image, and tears both down together.
 */
#include "gpu/sprite_set.h"

#include "platform/gfx/result.h"

namespace glowmere {

SpriteSet* createSpriteSet(gfx::Device& device, const char* path, const SpritePoint* points, uint32_t count,
                           int32_t* result) {
  auto* set = new SpriteSet;
  set->spriteCount = count;
  // The buffer holds count records of 28 bytes each, so 100 sprites take 2800 bytes.
  const gfx::BufferDesc desc{count * static_cast<uint32_t>(sizeof(SpritePoint)), gfx::bindVertexBuffer};
  const gfx::SubresourceData initial{points, 0, 0};
  const int32_t outcome = device.createBuffer(desc, &initial, &set->vertexBuffer);
  if (outcome < 0) {
    if (result != nullptr) *result = outcome;
    return set;
  }
  // Reached only after the buffer succeeded; loadTexture then writes the final result.
  set->image = loadTexture(device, path, result);
  return set;
}

void destroySpriteSet(SpriteSet* set) {
  if (set == nullptr) return;
  destroyRenderTarget(set->image);
  set->image = nullptr;
  gfx::safeRelease(set->vertexBuffer);
  delete set;
}

}  // namespace glowmere
