/*
 * Copies GPU textures and buffers back into byte vectors. readTexture takes the GL name, format
 * and extents from the resource's own description, checks the mip level and slice, then reads one
 * region with glGetTextureSubImage after making the context current. readBuffer reads a buffer's
 * full byte width.
 */
#include "platform/gfx/readback.h"

#include "platform/gfx/device_core.h"
#include "platform/gfx/gl_format.h"
#include "platform/gfx/gl_objects.h"
#include "platform/gfx/result.h"

namespace glowmere::gfx {

int32_t readTexture(DeviceContext* context, Resource* texture, uint32_t mipLevel, uint32_t slice,
                    std::vector<uint8_t>& out) {
  if (context == nullptr || texture == nullptr) return resultInvalidArgument;
  GLuint name = 0;
  Format format = Format::UNKNOWN;
  uint32_t width = 0, height = 0, levels = 0, slices = 0, bindFlags = 0;
  if (texture->kind() == ResourceKind::Texture2D) {
    auto* t = static_cast<GlTexture2D*>(texture);
    name = t->name;
    const Texture2DDesc& d = t->desc();
    format = d.format, width = d.width, height = d.height, levels = d.mipLevels, slices = d.arraySize;
    bindFlags = d.bindFlags;
  } else if (texture->kind() == ResourceKind::Texture3D) {
    auto* t = static_cast<GlTexture3D*>(texture);
    name = t->name;
    const Texture3DDesc& d = t->desc();
    format = d.format, width = d.width, height = d.height, levels = d.mipLevels;
    // A 3D texture's slices are its depth at that level: depth 8 at level 2 gives 2 slices, and
    // level 4 or deeper gives 1.
    slices = d.depth >> mipLevel > 0 ? d.depth >> mipLevel : 1;
    bindFlags = d.bindFlags;
  } else {
    return resultInvalidArgument;
  }
  if (mipLevel >= levels || slice >= slices) return resultInvalidArgument;
  width = width >> mipLevel > 0 ? width >> mipLevel : 1;
  height = height >> mipLevel > 0 ? height >> mipLevel : 1;
  // A depth-bound texture stored as 32-bit float depth is read with the D32_FLOAT transfer format,
  // whatever its declared format.
  const bool depth = textureStorageFormat(format, bindFlags) == GL_DEPTH_COMPONENT32F;
  const GlFormat& gl = glFormat(depth ? Format::D32_FLOAT : format);
  // Sized for one tightly packed level: a 256 x 128 texture at level 1 is 128 x 64 pixels times
  // the format's pixel size.
  out.assign(static_cast<size_t>(width) * height * gl.size, 0);
  context->core().ensureCurrent();
  glGetTextureSubImage(name, static_cast<GLint>(mipLevel), 0, 0, static_cast<GLint>(slice),
                       static_cast<GLsizei>(width), static_cast<GLsizei>(height), 1, gl.pixelFormat, gl.pixelType,
                       static_cast<GLsizei>(out.size()), out.data());
  // Passing the size to GL bounds the write into out; a GL error gives resultFail.
  return glGetError() == GL_NO_ERROR ? resultOk : resultFail;
}

int32_t readBuffer(DeviceContext* context, Buffer* buffer, std::vector<uint8_t>& out) {
  if (context == nullptr || buffer == nullptr) return resultInvalidArgument;
  context->core().ensureCurrent();
  // The whole buffer is read: byteWidth bytes from offset 0.
  out.assign(buffer->desc().byteWidth, 0);
  glGetNamedBufferSubData(static_cast<GlBuffer*>(buffer)->name, 0, static_cast<GLsizeiptr>(out.size()), out.data());
  return resultOk;
}

}  // namespace glowmere::gfx
