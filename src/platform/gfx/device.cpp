/*
 * Creates the device's GPU objects on OpenGL: textures, buffers, views, samplers, state objects,
 * shaders and input layouts. Each create method first nulls the out pointer and consults the
 * creation limit, then validates the description. Where GL objects are made, it makes the shared
 * DeviceCore's context current, drains stale GL errors, issues the calls and drains errors again,
 * deleting the new name on failure. On success it wraps the name in a Gl* object built on the same
 * DeviceCore. Views are resolved against the viewed texture by viewedTexture and resolveView
 * before a GL name is chosen for them.
 */
#include "platform/gfx/device.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <string>

#include "platform/gfx/device_core.h"
#include "platform/gfx/gl_format.h"
#include "platform/gfx/gl_objects.h"
#include "platform/gfx/result.h"
#include "platform/os/debug_output.h"

namespace glowmere::gfx {

namespace {

// A null out pointer is the only refusal; otherwise *out is nulled so that every early return of
// the caller leaves it null.
template <class T>
int32_t clearOut(T** out) {
  if (out == nullptr) return resultInvalidArgument;
  *out = nullptr;
  return resultOk;
}

// Any GL error left by a creation step means the object could not be made.
int32_t takeGlError() {
  int32_t result = resultOk;
  // Drains the whole queue, since GL can hold several error flags. The last one read decides, so
  // out-of-memory followed by another error reports an invalid argument.
  for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
    result = error == GL_OUT_OF_MEMORY ? resultOutOfMemory : resultInvalidArgument;
  }
  return result;
}

// Uploads one subresource of a texture from client memory.
void uploadLevel(GLuint name, bool layeredStorage, const GlFormat& format, GLint level, uint32_t slice, uint32_t width,
                 uint32_t height, uint32_t depth, const SubresourceData& data) {
  // GL_UNPACK_ROW_LENGTH counts pixels, so a padded pitch is divided by the pixel size: 64 pixels
  // of 4 bytes with rowPitch 512 gives a row length of 128. A zero or tight pitch leaves rows
  // packed.
  const uint32_t tightRow = width * format.size;
  glPixelStorei(GL_UNPACK_ROW_LENGTH,
                data.rowPitch != 0 && data.rowPitch != tightRow ? static_cast<GLint>(data.rowPitch / format.size) : 0);
  // Array and cube textures take the slice as the z offset of a 3D upload, which picks the face of
  // a cube.
  if (layeredStorage) {
    glTextureSubImage3D(name, level, 0, 0, static_cast<GLint>(slice), static_cast<GLsizei>(width),
                        static_cast<GLsizei>(height), static_cast<GLsizei>(depth), format.pixelFormat, format.pixelType,
                        data.data);
  } else {
    glTextureSubImage2D(name, level, 0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height),
                        format.pixelFormat, format.pixelType, data.data);
  }
  // Reset so that later uploads are not read with this row length.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

// The extent at a mip level, never below 1: 100 at level 3 is 12, and at level 7 it is 1 because
// 100 >> 7 is 0.
uint32_t atLevel(uint32_t size, uint32_t level) {
  const uint32_t value = size >> level;
  return value > 0 ? value : 1;
}

GLenum viewTarget(ViewDimension dimension) {
  switch (dimension) {
    case ViewDimension::Texture2D: return GL_TEXTURE_2D;
    case ViewDimension::Texture2DArray: return GL_TEXTURE_2D_ARRAY;
    case ViewDimension::TextureCube: return GL_TEXTURE_CUBE_MAP;
    case ViewDimension::Texture3D: return GL_TEXTURE_3D;
  }
  // Reached only for a value outside the enumerators.
  return GL_TEXTURE_2D;
}

// The texture a view of a resource refers to, with its extents.
struct ViewedTexture {
  GLuint name = 0;
  GLenum target = 0;
  // The GL internal format the storage was made with, chosen from the format and the bind flags.
  GLenum storageFormat = 0;
  Format format = Format::UNKNOWN;
  uint32_t width = 0, height = 0, depth = 1;  // depth: 3D depth
  uint32_t mipLevels = 1;
  // 1 for a 3D texture, whose slices are its depth.
  uint32_t arraySize = 1;
  bool cube = false;
  bool is3D = false;
};

// Only 2D textures (including arrays and cubes) and 3D textures can be viewed; a null resource or
// any other kind gives false.
bool viewedTexture(Resource* resource, ViewedTexture& texture) {
  if (resource == nullptr) return false;
  if (resource->kind() == ResourceKind::Texture2D) {
    auto* t = static_cast<GlTexture2D*>(resource);
    const Texture2DDesc& d = t->desc();
    texture = ViewedTexture{t->name, t->target, textureStorageFormat(d.format, d.bindFlags), d.format, d.width, d.height,
                            1, d.mipLevels, d.arraySize, (d.miscFlags & miscTextureCube) != 0, false};
    return true;
  }
  if (resource->kind() == ResourceKind::Texture3D) {
    auto* t = static_cast<GlTexture3D*>(resource);
    const Texture3DDesc& d = t->desc();
    texture = ViewedTexture{t->name, GL_TEXTURE_3D, textureStorageFormat(d.format, d.bindFlags), d.format, d.width,
                            d.height, d.depth, d.mipLevels, 1, false, true};
    return true;
  }
  return false;
}

// Fills in the defaults of a view description and checks it against the texture.
bool resolveView(const ViewedTexture& texture, const ViewDesc* given, bool shaderView, ViewDesc& desc) {
  if (given != nullptr) {
    desc = *given;
  } else {
    // Without a description the view covers the whole texture: 3D as 3D, a cube as a cube only for
    // shader views, several slices as an array. Mip and slice fields keep what ViewDesc{} sets.
    desc = ViewDesc{};
    desc.format = texture.format;
    if (texture.is3D) {
      desc.dimension = ViewDimension::Texture3D;
    } else if (shaderView && texture.cube) {
      desc.dimension = ViewDimension::TextureCube;
    } else {
      desc.dimension = texture.arraySize > 1 ? ViewDimension::Texture2DArray : ViewDimension::Texture2D;
    }
  }
  // Neither an unknown format nor R32_TYPELESS can be read or drawn.
  if (desc.format == Format::UNKNOWN || desc.format == Format::R32_TYPELESS) return false;
  if (texture.is3D != (desc.dimension == ViewDimension::Texture3D)) return false;
  if (desc.mostDetailedMip >= texture.mipLevels) return false;
  // Shader views cover a mip range: 5 levels from mostDetailedMip 2 with allRemaining gives 3.
  // Render and depth views draw to one level only.
  if (shaderView) {
    if (desc.mipLevels == allRemaining) desc.mipLevels = texture.mipLevels - desc.mostDetailedMip;
    if (desc.mipLevels == 0 || desc.mostDetailedMip + desc.mipLevels > texture.mipLevels) return false;
  } else {
    desc.mipLevels = 1;
  }
  // Array layers, or for a 3D texture its depth at the chosen mip: depth 16 at mip 2 gives 4.
  const uint32_t slices = texture.is3D ? atLevel(texture.depth, desc.mostDetailedMip) : texture.arraySize;
  if (desc.dimension == ViewDimension::TextureCube) {
    // A cube view always has six faces; a given count other than 6 is refused.
    if (given == nullptr || desc.sliceCount == allRemaining) desc.sliceCount = 6;
    if (desc.sliceCount != 6) return false;
  } else if (desc.dimension == ViewDimension::Texture2D) {
    // A plain 2D view is one slice whatever count was given, while firstSlice still picks which.
    desc.sliceCount = 1;
  }
  // The clamp keeps the subtraction from wrapping when firstSlice is past the end; the count is
  // then 0 and refused below. 8 slices from firstSlice 3 gives 5.
  if (desc.sliceCount == allRemaining) desc.sliceCount = slices - (desc.firstSlice < slices ? desc.firstSlice : slices);
  return desc.sliceCount > 0 && desc.firstSlice + desc.sliceCount <= slices;
}

// The GL format a view is read or drawn in: a depth texture is always seen as its depth format.
GLenum viewFormat(const ViewedTexture& texture, Format format) {
  if (texture.storageFormat == GL_DEPTH_COMPONENT32F) {
    return format == Format::R32_FLOAT || format == Format::D32_FLOAT ? GL_DEPTH_COMPONENT32F : 0;
  }
  const GlFormat& gl = glFormat(format);
  // Other views need a colour format with the same texel size as the texture's own; 0 tells
  // callers to refuse the view.
  if (gl.depth || gl.internalFormat == 0 || gl.size != glFormat(texture.format).size) return 0;
  return gl.internalFormat;
}

// glTextureView needs a name from glGenTextures that has never been bound, so glCreateTextures
// cannot be used here. Failures show only through the GL error queue, which callers drain.
GLuint makeTextureView(const ViewedTexture& texture, GLenum target, GLenum format, uint32_t firstLevel,
                       uint32_t levels, uint32_t firstLayer, uint32_t layers) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glTextureView(name, target, texture.name, format, firstLevel, levels, firstLayer, layers);
  return name;
}

// Where a render-target or depth view draws: the texture itself when the view covers it as it
// is, else a texture view of the slices.
bool attachmentTarget(const ViewedTexture& texture, const ViewDesc& desc, GLenum format, GlViewTarget& gl) {
  gl.width = atLevel(texture.width, desc.mostDetailedMip);
  gl.height = atLevel(texture.height, desc.mostDetailedMip);
  gl.depth = desc.sliceCount;
  const uint32_t allSlices = texture.is3D ? atLevel(texture.depth, desc.mostDetailedMip) : texture.arraySize;
  const bool sameFormat = format == texture.storageFormat;
  gl.level = static_cast<GLint>(desc.mostDetailedMip);
  // The first three cases draw into the texture's own name at the chosen level: the whole 2D
  // texture, one layer, or every layer at once. A differing format or a partial range of several
  // slices needs a view of its own.
  if (sameFormat && desc.dimension == ViewDimension::Texture2D && texture.target == GL_TEXTURE_2D) {
    gl.name = texture.name;
    gl.target = texture.target;
  } else if (sameFormat && desc.sliceCount == 1) {
    gl.name = texture.name;
    gl.target = texture.target;
    gl.layer = static_cast<GLint>(desc.firstSlice);
  } else if (sameFormat && desc.firstSlice == 0 && desc.sliceCount == allSlices) {
    gl.name = texture.name;
    gl.target = texture.target;
    gl.layered = true;
  } else if (texture.is3D) {
    return false;  // a 3D texture cannot be viewed as a part of its slices
  } else {
    const GLenum target = desc.sliceCount == 1 ? GL_TEXTURE_2D : GL_TEXTURE_2D_ARRAY;
    // The view starts at the chosen mip and slice, so within it the level is 0 and layers count
    // from 0.
    gl.name = makeTextureView(texture, target, format, desc.mostDetailedMip, 1, desc.firstSlice, desc.sliceCount);
    gl.target = target;
    gl.ownsName = true;
    gl.level = 0;
    gl.layered = desc.sliceCount > 1;
  }
  return true;
}

// Mip filtering is always on: linear min with point mips gives GL_LINEAR_MIPMAP_NEAREST.
GLenum minFilter(bool linearMin, bool linearMip) {
  if (linearMin) return linearMip ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
  return linearMip ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
}

GLenum addressMode(AddressMode mode) {
  switch (mode) {
    case AddressMode::Wrap: return GL_REPEAT;
    case AddressMode::Mirror: return GL_MIRRORED_REPEAT;
    case AddressMode::Clamp: return GL_CLAMP_TO_EDGE;
    case AddressMode::Border: return GL_CLAMP_TO_BORDER;
    case AddressMode::MirrorOnce: return GL_MIRROR_CLAMP_TO_EDGE;
  }
  // Reached only for a value outside the enumerators.
  return GL_CLAMP_TO_EDGE;
}

// Semantics are compared upper-case with the index appended: "texcoord" with index 1 becomes
// "TEXCOORD1", and a null name gives just the index.
std::string upperSemantic(const char* name, uint32_t index) {
  std::string semantic = name != nullptr ? name : "";
  for (char& c : semantic) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return semantic + std::to_string(index);
}

}  // namespace

// Each Device holds a reference on the shared DeviceCore, released in the destructor.
Device::Device(DeviceCore* core, DriverType driverType) : deviceCore(core), driver(driverType) { core->addRef(); }

Device::~Device() { deviceCore->release(); }

const char* Device::rendererName() const { return deviceCore->renderer.c_str(); }

// A negative count lifts the limit; otherwise only that many more creations succeed.
void Device::limitCreations(int32_t count) { creationsLeft = count; }

// With a limit of 2, the first two calls pass and every later one is refused, which callers report
// as out of memory. Each create method asks before validating, so invalid calls use up the limit
// too.
bool Device::creationRefused() {
  if (creationsLeft < 0) return false;
  if (creationsLeft == 0) return true;
  --creationsLeft;
  return false;
}

int32_t Device::createTexture2D(const Texture2DDesc& given, const SubresourceData* initialData, Texture2D** out) {
  if (clearOut(out) < 0) return resultInvalidArgument;
  if (creationRefused()) return resultOutOfMemory;
  Texture2DDesc desc = given;
  // A storage format of 0 marks a format and bind-flag pair that cannot be made.
  const GLenum storage = textureStorageFormat(desc.format, desc.bindFlags);
  const bool cube = (desc.miscFlags & miscTextureCube) != 0;
  if (desc.width == 0 || desc.height == 0 || desc.arraySize == 0 || storage == 0) return resultInvalidArgument;
  // A cube is exactly six square faces.
  if (cube && (desc.arraySize != 6 || desc.width != desc.height)) return resultInvalidArgument;
  const uint32_t full = fullMipCount(desc.width, desc.height);
  // 0 asks for the full chain as fullMipCount gives it; more levels than that are refused.
  if (desc.mipLevels == 0) desc.mipLevels = full;
  if (desc.mipLevels > full) return resultInvalidArgument;
  // Generating mips needs the texture both sampled and drawn to.
  if ((desc.miscFlags & miscGenerateMips) != 0 &&
      (desc.bindFlags & (bindShaderResource | bindRenderTarget)) != (bindShaderResource | bindRenderTarget)) {
    return resultInvalidArgument;
  }
  deviceCore->ensureCurrent();
  // Discards errors left by earlier calls so that the check after storage sees only its own.
  takeGlError();
  // A cube keeps the cube target although its arraySize is 6; glTextureStorage2D then allocates
  // all six faces.
  const GLenum target = cube ? GL_TEXTURE_CUBE_MAP : desc.arraySize > 1 ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D;
  GLuint name = 0;
  glCreateTextures(target, 1, &name);
  const auto levels = static_cast<GLsizei>(desc.mipLevels);
  const auto width = static_cast<GLsizei>(desc.width);
  const auto height = static_cast<GLsizei>(desc.height);
  if (target == GL_TEXTURE_2D_ARRAY) {
    glTextureStorage3D(name, levels, storage, width, height, static_cast<GLsizei>(desc.arraySize));
  } else {
    glTextureStorage2D(name, levels, storage, width, height);
  }
  if (const int32_t result = takeGlError(); result < 0) {
    glDeleteTextures(1, &name);
    return result;
  }
  if (initialData != nullptr) {
    const GlFormat& format = glFormat(desc.format);
    for (uint32_t slice = 0; slice < desc.arraySize; ++slice) {
      for (uint32_t level = 0; level < desc.mipLevels; ++level) {
        // Initial data is ordered slice by slice, each slice with all its mips: with 3 levels,
        // slice 1 level 2 is entry 5. Null entries are left unwritten.
        const SubresourceData& data = initialData[slice * desc.mipLevels + level];
        if (data.data == nullptr) continue;
        uploadLevel(name, target != GL_TEXTURE_2D, format, static_cast<GLint>(level), slice, atLevel(desc.width, level),
                    atLevel(desc.height, level), 1, data);
      }
    }
  }
  *out = new GlTexture2D(*deviceCore, desc, name, target);
  return resultOk;
}

int32_t Device::createTexture3D(const Texture3DDesc& given, const SubresourceData* initialData, Texture3D** out) {
  if (clearOut(out) < 0) return resultInvalidArgument;
  if (creationRefused()) return resultOutOfMemory;
  Texture3DDesc desc = given;
  const GLenum storage = textureStorageFormat(desc.format, desc.bindFlags);
  // Depth formats cannot be 3D.
  if (desc.width == 0 || desc.height == 0 || desc.depth == 0 || storage == 0 || glFormat(desc.format).depth) {
    return resultInvalidArgument;
  }
  const uint32_t full = fullMipCount(desc.width, desc.height, desc.depth);
  if (desc.mipLevels == 0) desc.mipLevels = full;
  if (desc.mipLevels > full) return resultInvalidArgument;
  deviceCore->ensureCurrent();
  takeGlError();
  GLuint name = 0;
  glCreateTextures(GL_TEXTURE_3D, 1, &name);
  glTextureStorage3D(name, static_cast<GLsizei>(desc.mipLevels), storage, static_cast<GLsizei>(desc.width),
                     static_cast<GLsizei>(desc.height), static_cast<GLsizei>(desc.depth));
  if (const int32_t result = takeGlError(); result < 0) {
    glDeleteTextures(1, &name);
    return result;
  }
  if (initialData != nullptr) {
    const GlFormat& format = glFormat(desc.format);
    // One entry per mip level, each covering the whole level.
    for (uint32_t level = 0; level < desc.mipLevels; ++level) {
      if (initialData[level].data == nullptr) continue;
      uploadLevel(name, true, format, static_cast<GLint>(level), 0, atLevel(desc.width, level),
                  atLevel(desc.height, level), atLevel(desc.depth, level), initialData[level]);
    }
  }
  *out = new GlTexture3D(*deviceCore, desc, name);
  return resultOk;
}

int32_t Device::createBuffer(const BufferDesc& desc, const SubresourceData* initialData, Buffer** out) {
  if (clearOut(out) < 0) return resultInvalidArgument;
  if (creationRefused()) return resultOutOfMemory;
  if (desc.byteWidth == 0) return resultInvalidArgument;
  // Constant buffers are whole multiples of 16 bytes, as shaders read them in float4 rows.
  if ((desc.bindFlags & bindConstantBuffer) != 0 && desc.byteWidth % 16 != 0) return resultInvalidArgument;
  deviceCore->ensureCurrent();
  takeGlError();
  GLuint name = 0;
  glCreateBuffers(1, &name);
  // Immutable storage of fixed size; GL_DYNAMIC_STORAGE_BIT lets its contents be replaced later
  // with sub-data calls.
  glNamedBufferStorage(name, desc.byteWidth, initialData != nullptr ? initialData->data : nullptr,
                       GL_DYNAMIC_STORAGE_BIT);
  if (const int32_t result = takeGlError(); result < 0) {
    glDeleteBuffers(1, &name);
    return result;
  }
  auto* buffer = new GlBuffer(*deviceCore, desc, name);
  // Constant buffers also keep a CPU copy of their bytes. contentsKnown is set only when initial
  // data came, and that data must then hold at least byteWidth bytes.
  if ((desc.bindFlags & bindConstantBuffer) != 0) {
    buffer->contents = std::make_unique<uint8_t[]>(desc.byteWidth);
    if (initialData != nullptr && initialData->data != nullptr) {
      std::memcpy(buffer->contents.get(), initialData->data, desc.byteWidth);
      buffer->contentsKnown = true;
    }
  }
  *out = buffer;
  return resultOk;
}

int32_t Device::createShaderResourceView(Resource* resource, const ViewDesc* given, ShaderResourceView** out) {
  if (clearOut(out) < 0) return resultInvalidArgument;
  if (creationRefused()) return resultOutOfMemory;
  ViewedTexture texture;
  ViewDesc desc;
  if (!viewedTexture(resource, texture) || !resolveView(texture, given, true, desc)) return resultInvalidArgument;
  const GLenum format = viewFormat(texture, desc.format);
  if (format == 0) return resultInvalidArgument;
  // A cube view of a texture not made as a cube still needs at least six layers.
  if (desc.dimension == ViewDimension::TextureCube && !texture.cube && texture.arraySize < 6) {
    return resultInvalidArgument;
  }
  deviceCore->ensureCurrent();
  takeGlError();
  GlViewTarget gl;
  // Shader views are always GL texture views, even of a whole texture, so their format and mip and
  // slice range apply when sampled; a 3D texture takes its single layer.
  gl.target = viewTarget(desc.dimension);
  gl.name = makeTextureView(texture, gl.target, format, desc.mostDetailedMip, desc.mipLevels,
                            texture.is3D ? 0 : desc.firstSlice, texture.is3D ? 1 : desc.sliceCount);
  gl.ownsName = true;
  // The extents at the view's most detailed mip.
  gl.width = atLevel(texture.width, desc.mostDetailedMip);
  gl.height = atLevel(texture.height, desc.mostDetailedMip);
  if (const int32_t result = takeGlError(); result < 0) {
    glDeleteTextures(1, &gl.name);
    return result;
  }
  *out = new GlShaderResourceView(*deviceCore, resource, desc, gl);
  return resultOk;
}

int32_t Device::createRenderTargetView(Resource* resource, const ViewDesc* given, RenderTargetView** out) {
  if (clearOut(out) < 0) return resultInvalidArgument;
  if (creationRefused()) return resultOutOfMemory;
  ViewedTexture texture;
  ViewDesc desc;
  if (!viewedTexture(resource, texture) || !resolveView(texture, given, false, desc)) return resultInvalidArgument;
  const GLenum format = viewFormat(texture, desc.format);
  // A depth format cannot be a render target.
  if (format == 0 || format == GL_DEPTH_COMPONENT32F) return resultInvalidArgument;
  deviceCore->ensureCurrent();
  takeGlError();
  GlViewTarget gl;
  // Fails only for part of a 3D texture's slices.
  if (!attachmentTarget(texture, desc, format, gl)) return resultInvalidArgument;
  if (const int32_t result = takeGlError(); result < 0) {
    if (gl.ownsName) glDeleteTextures(1, &gl.name);
    return result;
  }
  *out = new GlRenderTargetView(*deviceCore, resource, desc, gl);
  return resultOk;
}

int32_t Device::createDepthStencilView(Resource* resource, const ViewDesc* given, DepthStencilView** out) {
  if (clearOut(out) < 0) return resultInvalidArgument;
  if (creationRefused()) return resultOutOfMemory;
  ViewedTexture texture;
  ViewDesc desc;
  // A depth view cannot be made of a 3D texture.
  if (!viewedTexture(resource, texture) || texture.is3D) return resultInvalidArgument;
  // Without a description the view is D32_FLOAT over the whole texture. Any other given format is
  // refused, as is a texture whose storage is not GL_DEPTH_COMPONENT32F.
  ViewDesc withFormat = given != nullptr ? *given : ViewDesc{};
  if (given == nullptr) {
    withFormat.format = Format::D32_FLOAT;
    withFormat.dimension = texture.arraySize > 1 ? ViewDimension::Texture2DArray : ViewDimension::Texture2D;
  }
  if (withFormat.format != Format::D32_FLOAT || !resolveView(texture, &withFormat, false, desc)) {
    return resultInvalidArgument;
  }
  if (texture.storageFormat != GL_DEPTH_COMPONENT32F) return resultInvalidArgument;
  deviceCore->ensureCurrent();
  takeGlError();
  GlViewTarget gl;
  if (!attachmentTarget(texture, desc, GL_DEPTH_COMPONENT32F, gl)) return resultInvalidArgument;
  if (const int32_t result = takeGlError(); result < 0) {
    if (gl.ownsName) glDeleteTextures(1, &gl.name);
    return result;
  }
  *out = new GlDepthStencilView(*deviceCore, resource, desc, gl);
  return resultOk;
}

int32_t Device::createSamplerState(const SamplerDesc& desc, SamplerState** out) {
  if (clearOut(out) < 0) return resultInvalidArgument;
  if (creationRefused()) return resultOutOfMemory;
  deviceCore->ensureCurrent();
  GLuint name = 0;
  glCreateSamplers(1, &name);
  // Everything starts linear, and each filter turns off what it samples by point; comparison
  // filters also enable depth comparison.
  bool linearMin = true, linearMag = true, linearMip = true, comparison = false;
  switch (desc.filter) {
    case Filter::MinMagMipPoint: linearMin = linearMag = linearMip = false; break;
    case Filter::MinMagPointMipLinear: linearMin = linearMag = false; break;
    case Filter::MinPointMagLinearMipPoint: linearMin = linearMip = false; break;
    case Filter::MinPointMagMipLinear: linearMin = false; break;
    case Filter::MinLinearMagMipPoint: linearMag = linearMip = false; break;
    case Filter::MinLinearMagPointMipLinear: linearMag = false; break;
    case Filter::MinMagLinearMipPoint: linearMip = false; break;
    case Filter::MinMagMipLinear: break;
    case Filter::Anisotropic: break;
    case Filter::ComparisonMinMagMipPoint: linearMin = linearMag = linearMip = false; comparison = true; break;
    case Filter::ComparisonMinMagMipLinear: comparison = true; break;
  }
  glSamplerParameteri(name, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter(linearMin, linearMip)));
  glSamplerParameteri(name, GL_TEXTURE_MAG_FILTER, linearMag ? GL_LINEAR : GL_NEAREST);
  glSamplerParameteri(name, GL_TEXTURE_WRAP_S, static_cast<GLint>(addressMode(desc.addressU)));
  glSamplerParameteri(name, GL_TEXTURE_WRAP_T, static_cast<GLint>(addressMode(desc.addressV)));
  glSamplerParameteri(name, GL_TEXTURE_WRAP_R, static_cast<GLint>(addressMode(desc.addressW)));
  glSamplerParameterf(name, GL_TEXTURE_LOD_BIAS, desc.mipLodBias);
  glSamplerParameterf(name, GL_TEXTURE_MIN_LOD, desc.minLod);
  glSamplerParameterf(name, GL_TEXTURE_MAX_LOD, desc.maxLod);
  glSamplerParameterfv(name, GL_TEXTURE_BORDER_COLOR, desc.borderColor);
  // Anisotropic keeps every filter linear and adds the anisotropy only where the extension is
  // present.
  if (desc.filter == Filter::Anisotropic && epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic")) {
    glSamplerParameterf(name, GL_TEXTURE_MAX_ANISOTROPY_EXT, static_cast<float>(desc.maxAnisotropy));
  }
  if (comparison) {
    glSamplerParameteri(name, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glSamplerParameteri(name, GL_TEXTURE_COMPARE_FUNC, static_cast<GLint>(toGlComparison(desc.comparisonFunc)));
  }
  *out = new GlSamplerState(*deviceCore, desc, name);
  return resultOk;
}

// Blend, rasterizer and depth-stencil states only keep their descriptions; no GL object is made
// for them here.
int32_t Device::createBlendState(const BlendDesc& desc, BlendState** out) {
  if (clearOut(out) < 0) return resultInvalidArgument;
  if (creationRefused()) return resultOutOfMemory;
  *out = new GlBlendState(*deviceCore, desc);
  return resultOk;
}

int32_t Device::createRasterizerState(const RasterizerDesc& desc, RasterizerState** out) {
  if (clearOut(out) < 0) return resultInvalidArgument;
  if (creationRefused()) return resultOutOfMemory;
  *out = new GlRasterizerState(*deviceCore, desc);
  return resultOk;
}

int32_t Device::createDepthStencilState(const DepthStencilDesc& desc, DepthStencilState** out) {
  if (clearOut(out) < 0) return resultInvalidArgument;
  if (creationRefused()) return resultOutOfMemory;
  *out = new GlDepthStencilState(*deviceCore, desc);
  return resultOk;
}

namespace {

// The GLSL of a pixel shader whose inputs are named as the feeding stage's outputs.
std::string pixelSourceAfter(const std::string& glsl, const std::string& feedingPrefix) {
  std::string source = glsl;
  const std::string placeholder = pixelInputPlaceholder;
  // The search resumes after each insertion, so a prefix that itself contains the placeholder is
  // not replaced again.
  for (size_t at = source.find(placeholder); at != std::string::npos; at = source.find(placeholder, at)) {
    source.replace(at, placeholder.size(), feedingPrefix);
    at += feedingPrefix.size();
  }
  return source;
}

// The stage object for compiled code of the expected stage. Pixel shaders are compiled here for
// both stages that can feed them (vertex or geometry), so that errors show at creation and a first
// draw mid-run has no source to build.
int32_t makeStage(DeviceCore& core, const ShaderCode* code, ShaderStage stage, GlShaderStage& part) {
  // Null code or code of another stage is refused.
  if (code == nullptr || code->stage() != stage) return resultInvalidArgument;
  const auto* compiled = static_cast<const GlShaderCode*>(code);
  // Both shader names start at 0 and are filled below.
  part = GlShaderStage{stage, compiled->name, compiled->glsl, compiled->io, 0, 0};
  core.ensureCurrent();
  const GLenum type = stage == ShaderStage::Vertex     ? GL_VERTEX_SHADER
                      : stage == ShaderStage::Geometry ? GL_GEOMETRY_SHADER
                                                       : GL_FRAGMENT_SHADER;
  const std::string source =
      stage == ShaderStage::Pixel ? pixelSourceAfter(compiled->glsl, vertexOutputPrefix) : compiled->glsl;
  std::string log;
  part.shader = compileGlShader(type, source, log);
  if (part.shader == 0) {
    // The compile log goes to the debugger output, prefixed with the shader's name.
    os::debugOutput(compiled->name + ": " + log + "\n");
    return resultInvalidArgument;
  }
  if (stage == ShaderStage::Pixel) {
    // A failure of this variant is reported when a geometry shader first feeds it.
    part.shaderAfterGeometry = compileGlShader(type, pixelSourceAfter(compiled->glsl, geometryOutputPrefix), log);
  }
  return resultOk;
}

}  // namespace

int32_t Device::createVertexShader(const ShaderCode* code, VertexShader** out) {
  if (clearOut(out) < 0) return resultInvalidArgument;
  if (creationRefused()) return resultOutOfMemory;
  GlShaderStage part;
  // The compiled part moves into the stage object only when makeStage succeeds.
  if (const int32_t result = makeStage(*deviceCore, code, ShaderStage::Vertex, part); result < 0) return result;
  *out = new GlVertexShader(*deviceCore, std::move(part));
  return resultOk;
}

int32_t Device::createGeometryShader(const ShaderCode* code, GeometryShader** out) {
  if (clearOut(out) < 0) return resultInvalidArgument;
  if (creationRefused()) return resultOutOfMemory;
  GlShaderStage part;
  if (const int32_t result = makeStage(*deviceCore, code, ShaderStage::Geometry, part); result < 0) return result;
  *out = new GlGeometryShader(*deviceCore, std::move(part));
  return resultOk;
}

int32_t Device::createPixelShader(const ShaderCode* code, PixelShader** out) {
  if (clearOut(out) < 0) return resultInvalidArgument;
  if (creationRefused()) return resultOutOfMemory;
  GlShaderStage part;
  if (const int32_t result = makeStage(*deviceCore, code, ShaderStage::Pixel, part); result < 0) return result;
  *out = new GlPixelShader(*deviceCore, std::move(part));
  return resultOk;
}

int32_t Device::createInputLayout(const InputElementDesc* elements, uint32_t count, const ShaderCode* code,
                                  InputLayout** out) {
  if (clearOut(out) < 0) return resultInvalidArgument;
  if (creationRefused()) return resultOutOfMemory;
  // A count of 0 with null elements is accepted.
  if (code == nullptr || code->stage() != ShaderStage::Vertex || (count > 0 && elements == nullptr)) {
    return resultInvalidArgument;
  }
  const auto* compiled = static_cast<const GlShaderCode*>(code);

  // Offsets of elements that follow the one before them.
  std::vector<uint32_t> offsets(count);
  // slotEnd holds where the last element declared in each slot ended, so appendAlignedElement
  // places an element right after it: an appended element after a 12-byte one at offset 0 lands at
  // 12.
  uint32_t slotEnd[vertexBufferSlotCount] = {};
  for (uint32_t i = 0; i < count; ++i) {
    const InputElementDesc& element = elements[i];
    // An attributeType of 0 marks a format that cannot be a vertex attribute.
    if (element.inputSlot >= vertexBufferSlotCount || glFormat(element.format).attributeType == 0) {
      return resultInvalidArgument;
    }
    offsets[i] = element.alignedByteOffset == appendAlignedElement ? slotEnd[element.inputSlot]
                                                                    : element.alignedByteOffset;
    slotEnd[element.inputSlot] = offsets[i] + glFormat(element.format).size;
  }
  // Every input of the shader needs an element with its semantic.
  std::vector<int> elementOfInput;
  // Matches each shader input to the first element with its semantic; elements that no input uses
  // are allowed and ignored.
  for (const VertexInput& input : compiled->io.vertexInputs) {
    int found = -1;
    for (uint32_t i = 0; i < count && found < 0; ++i) {
      if (upperSemantic(elements[i].semanticName, elements[i].semanticIndex) == input.semantic) {
        found = static_cast<int>(i);
      }
    }
    if (found < 0) {
      os::debugOutput(compiled->name + ": the input layout has no element for the input " + input.semantic + "\n");
      return resultInvalidArgument;
    }
    elementOfInput.push_back(found);
  }

  deviceCore->ensureCurrent();
  GLuint vertexArray = 0;
  glCreateVertexArrays(1, &vertexArray);
  uint32_t slotMask = 0;
  for (size_t k = 0; k < elementOfInput.size(); ++k) {
    const InputElementDesc& element = elements[elementOfInput[k]];
    const GlFormat& format = glFormat(element.format);
    const GLuint location = compiled->io.vertexInputs[k].location;
    const auto offset = static_cast<GLuint>(offsets[static_cast<size_t>(elementOfInput[k])]);
    if (format.integer) {
      glVertexArrayAttribIFormat(vertexArray, location, format.components, format.attributeType, offset);
    } else {
      glVertexArrayAttribFormat(vertexArray, location, format.components, format.attributeType,
                                format.normalized ? GL_TRUE : GL_FALSE, offset);
    }
    // The attribute reads from the binding whose index is the element's slot; no buffer is
    // attached here.
    glVertexArrayAttribBinding(vertexArray, location, element.inputSlot);
    glEnableVertexArrayAttrib(vertexArray, location);
    // The divisor belongs to the slot's binding, not to the attribute, so it applies to every
    // element read from that slot.
    if (element.inputSlotClass == InputClassification::PerInstanceData) {
      glVertexArrayBindingDivisor(vertexArray, element.inputSlot, element.instanceDataStepRate);
    }
    // Records the slots the layout reads: elements in slots 0 and 2 give 0b101.
    slotMask |= 1u << element.inputSlot;
  }
  *out = new GlInputLayout(*deviceCore, vertexArray, slotMask);
  return resultOk;
}

}  // namespace glowmere::gfx
