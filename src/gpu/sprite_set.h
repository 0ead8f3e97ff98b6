#pragma once

#include <cstdint>

#include "gpu/render_target.h"
#include "platform/gfx/resources.h"

namespace glowmere {

// One screen sprite as the sprite effect reads it: POSITION 0 (float3), then POSITION 1, PSIZE 0,
// POSITION 2 and POSITION 3 (one float each); 28 bytes.
struct SpritePoint {
  float position[3];
  float position1;
  float size;
  float position2;
  float position3;
};
static_assert(sizeof(SpritePoint) == 28);

// Sprites that share one image.
struct SpriteSet {
  RenderTarget* image = nullptr;         // owned; loaded with loadTexture
  gfx::Buffer* vertexBuffer = nullptr;   // owned; the sprite points
  uint32_t spriteCount = 0;              // the vertex count of the draw
};

// A new set on `device`: the vertex buffer from the points, then the image. The record is returned also when
// a step failed; result (may be null) receives the outcome of the last step made.
SpriteSet* createSpriteSet(gfx::Device& device, const char* path, const SpritePoint* points, uint32_t count,
                           int32_t* result);
// Destroys the image and the vertex buffer (each when set) and frees the record; accepts null.
void destroySpriteSet(SpriteSet* set);

}  // namespace glowmere
