#pragma once

#include <cstdint>

namespace glowmere::gfx {

// Texel and vertex-element formats. R32_TYPELESS is the storage of a depth buffer that shaders
// read as R32_FLOAT and the depth stage sees as D32_FLOAT.
enum class Format : uint32_t {
  UNKNOWN,
  R32G32B32A32_FLOAT,
  R32G32B32A32_UINT,
  R32G32B32_FLOAT,
  R32G32_FLOAT,
  R32_FLOAT,
  R32_UINT,
  R32_TYPELESS,
  D32_FLOAT,
  R16G16B16A16_FLOAT,
  R16G16_FLOAT,
  R16_FLOAT,
  R16_UINT,
  R8G8B8A8_UNORM,
  R8G8B8A8_UNORM_SRGB,
  R8_UNORM,
};

// Bytes of one texel or vertex element of the format; 0 for UNKNOWN.
uint32_t formatSize(Format format);

}  // namespace glowmere::gfx
