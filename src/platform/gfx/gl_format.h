#pragma once

#include <epoxy/gl.h>

#include <cstdint>

#include "platform/gfx/format.h"

namespace glowmere::gfx {

// How a format is stored and read in OpenGL.
struct GlFormat {
  GLenum internalFormat;  // texture storage (0: not a texture format)
  GLenum pixelFormat;     // client-side layout for uploads and read-back
  GLenum pixelType;
  uint32_t size;           // bytes per texel or element
  GLint components;        // as a vertex attribute
  GLenum attributeType;    // as a vertex attribute (0: not a vertex format)
  bool normalized;         // attribute read as a normalised float
  bool integer;            // attribute read as an integer
  bool depth;              // a depth format
  bool srgb;
};

const GlFormat& glFormat(Format format);

// The storage of a texture: typeless 32-bit textures are depth textures when bound as depth,
// single-channel float textures otherwise.
GLenum textureStorageFormat(Format format, uint32_t bindFlags);

}  // namespace glowmere::gfx
