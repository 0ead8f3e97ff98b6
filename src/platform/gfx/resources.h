#pragma once

#include <cstdint>

#include "platform/gfx/format.h"
#include "platform/gfx/object.h"

namespace glowmere::gfx {

// How a resource may be bound (combine with |).
enum BindFlag : uint32_t {
  bindVertexBuffer = 0x1,
  bindIndexBuffer = 0x2,
  bindConstantBuffer = 0x4,
  bindShaderResource = 0x8,
  bindRenderTarget = 0x20,
  bindDepthStencil = 0x40,
};

// Further properties of a texture (combine with |).
enum MiscFlag : uint32_t {
  miscGenerateMips = 0x1,  // the full mip chain can be filled from level 0 by generateMips
  miscTextureCube = 0x4,   // six array slices that shaders read as a cube
};

struct Texture2DDesc {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t mipLevels = 1;  // 0: the full chain down to 1 x 1
  uint32_t arraySize = 1;
  Format format = Format::UNKNOWN;
  uint32_t bindFlags = 0;
  uint32_t miscFlags = 0;
};

struct Texture3DDesc {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t depth = 0;
  uint32_t mipLevels = 1;  // 0: the full chain
  Format format = Format::UNKNOWN;
  uint32_t bindFlags = 0;
  uint32_t miscFlags = 0;
};

struct BufferDesc {
  uint32_t byteWidth = 0;
  uint32_t bindFlags = 0;
};

// Initial contents of one subresource. The pitches are in bytes; 0 means tightly packed.
struct SubresourceData {
  const void* data = nullptr;
  uint32_t rowPitch = 0;
  uint32_t slicePitch = 0;
};

enum class ResourceKind { Buffer, Texture2D, Texture3D };

class Resource : public Object {
 public:
  ResourceKind kind() const { return resourceKind; }

 protected:
  explicit Resource(ResourceKind kind) : resourceKind(kind) {}

 private:
  ResourceKind resourceKind;
};

// The descriptions hold the values as created: a mip count of 0 is replaced by the real count.
class Texture2D : public Resource {
 public:
  const Texture2DDesc& desc() const { return description; }

 protected:
  explicit Texture2D(const Texture2DDesc& desc) : Resource(ResourceKind::Texture2D), description(desc) {}
  Texture2DDesc description;
};

class Texture3D : public Resource {
 public:
  const Texture3DDesc& desc() const { return description; }

 protected:
  explicit Texture3D(const Texture3DDesc& desc) : Resource(ResourceKind::Texture3D), description(desc) {}
  Texture3DDesc description;
};

class Buffer : public Resource {
 public:
  const BufferDesc& desc() const { return description; }

 protected:
  explicit Buffer(const BufferDesc& desc) : Resource(ResourceKind::Buffer), description(desc) {}
  BufferDesc description;
};

// The number of mip levels of a full chain for the largest of the given extents.
uint32_t fullMipCount(uint32_t width, uint32_t height, uint32_t depth = 1);

}  // namespace glowmere::gfx
