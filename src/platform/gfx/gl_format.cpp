/*
 * Maps each layer Format to a static GlFormat record, which gives the texture storage, the pixel
 * upload layout and the vertex attribute form. textureStorageFormat overrides this for a typeless
 * 32-bit texture bound as depth. formatSize and fullMipCount derive sizes from the same table and
 * from the texture dimensions.
 */
#include "platform/gfx/gl_format.h"

#include "platform/gfx/resources.h"

namespace glowmere::gfx {

namespace {

// A zero internalFormat and attributeType mean "not a texture format" and "not a vertex format",
// and a zero size makes formatSize return 0 for UNKNOWN and for any value outside the switch.
constexpr GlFormat unknown{0, 0, 0, 0, 0, 0, false, false, false, false};

}  // namespace

// The records are function-local statics, so the returned references stay valid for the whole
// process.
const GlFormat& glFormat(Format format) {
  static const GlFormat r32g32b32a32Float{GL_RGBA32F, GL_RGBA, GL_FLOAT, 16, 4, GL_FLOAT, false, false, false, false};
  static const GlFormat r32g32b32a32Uint{GL_RGBA32UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT, 16, 4, GL_UNSIGNED_INT, false, true, false, false};
  static const GlFormat r32g32b32Float{GL_RGB32F, GL_RGB, GL_FLOAT, 12, 3, GL_FLOAT, false, false, false, false};
  static const GlFormat r32g32Float{GL_RG32F, GL_RG, GL_FLOAT, 8, 2, GL_FLOAT, false, false, false, false};
  static const GlFormat r32Float{GL_R32F, GL_RED, GL_FLOAT, 4, 1, GL_FLOAT, false, false, false, false};
  static const GlFormat r32Uint{GL_R32UI, GL_RED_INTEGER, GL_UNSIGNED_INT, 4, 1, GL_UNSIGNED_INT, false, true, false, false};
  // Typeless has no attribute form (components and attributeType are 0). Its storage is R32F
  // unless textureStorageFormat sees a depth binding.
  static const GlFormat r32Typeless{GL_R32F, GL_RED, GL_FLOAT, 4, 0, 0, false, false, false, false};
  static const GlFormat d32Float{GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT, 4, 0, 0, false, false, true, false};
  static const GlFormat r16g16b16a16Float{GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, 8, 4, GL_HALF_FLOAT, false, false, false, false};
  static const GlFormat r16g16Float{GL_RG16F, GL_RG, GL_HALF_FLOAT, 4, 2, GL_HALF_FLOAT, false, false, false, false};
  static const GlFormat r16Float{GL_R16F, GL_RED, GL_HALF_FLOAT, 2, 1, GL_HALF_FLOAT, false, false, false, false};
  static const GlFormat r16Uint{GL_R16UI, GL_RED_INTEGER, GL_UNSIGNED_SHORT, 2, 1, GL_UNSIGNED_SHORT, false, true, false, false};
  static const GlFormat r8g8b8a8Unorm{GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4, 4, GL_UNSIGNED_BYTE, true, false, false, false};
  // sRGB has no attribute form, unlike plain R8G8B8A8_UNORM, which reads as normalised bytes.
  static const GlFormat r8g8b8a8UnormSrgb{GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE, 4, 0, 0, false, false, false, true};
  static const GlFormat r8Unorm{GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1, 1, GL_UNSIGNED_BYTE, true, false, false, false};
  switch (format) {
    case Format::R32G32B32A32_FLOAT: return r32g32b32a32Float;
    case Format::R32G32B32A32_UINT: return r32g32b32a32Uint;
    case Format::R32G32B32_FLOAT: return r32g32b32Float;
    case Format::R32G32_FLOAT: return r32g32Float;
    case Format::R32_FLOAT: return r32Float;
    case Format::R32_UINT: return r32Uint;
    case Format::R32_TYPELESS: return r32Typeless;
    case Format::D32_FLOAT: return d32Float;
    case Format::R16G16B16A16_FLOAT: return r16g16b16a16Float;
    case Format::R16G16_FLOAT: return r16g16Float;
    case Format::R16_FLOAT: return r16Float;
    case Format::R16_UINT: return r16Uint;
    case Format::R8G8B8A8_UNORM: return r8g8b8a8Unorm;
    case Format::R8G8B8A8_UNORM_SRGB: return r8g8b8a8UnormSrgb;
    case Format::R8_UNORM: return r8Unorm;
    case Format::UNKNOWN: break;
  }
  return unknown;
}

GLenum textureStorageFormat(Format format, uint32_t bindFlags) {
  // For example, R32_TYPELESS with bindDepthStencil gives GL_DEPTH_COMPONENT32F, and without it
  // gives GL_R32F from the table.
  if (format == Format::R32_TYPELESS && (bindFlags & bindDepthStencil) != 0) return GL_DEPTH_COMPONENT32F;
  return glFormat(format).internalFormat;
}

uint32_t formatSize(Format format) { return glFormat(format).size; }

// Counts halvings of the largest dimension down to 1. For 256×128×1, 256 halves eight times to 1,
// giving 9 levels; for 300, 150, 75, 37, 18, 9, 4, 2, 1 also gives 9. A largest dimension of 0 or
// 1 gives 1 level.
uint32_t fullMipCount(uint32_t width, uint32_t height, uint32_t depth) {
  uint32_t largest = width > height ? width : height;
  if (depth > largest) largest = depth;
  uint32_t levels = 1;
  while (largest > 1) {
    largest >>= 1;
    ++levels;
  }
  return levels;
}

}  // namespace glowmere::gfx
