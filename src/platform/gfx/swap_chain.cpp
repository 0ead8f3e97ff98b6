/*
 * Implements a swap chain made of one colour texture, which serves as the back buffer, and a read
 * framebuffer attached to that texture. present shows the buffer by blitting it into the window's
 * default framebuffer and then swapping. createBuffer builds the texture and framebuffer from the
 * description. resizeBuffers deletes them and calls createBuffer again. Each method that touches
 * GL first makes the device's context current, and the swap chain holds a reference on the device
 * core from construction to destruction.
 */
#include "platform/gfx/swap_chain.h"

#include "platform/gfx/device_core.h"
#include "platform/gfx/gl_format.h"
#include "platform/gfx/gl_objects.h"
#include "platform/gfx/result.h"

namespace glowmere::gfx {

SwapChain::SwapChain(DeviceCore* core, const SwapChainDesc& desc) : deviceCore(core), description(desc) {
  // The reference keeps the device core, and so the context the destructor deletes into, alive
  // until this swap chain is destroyed.
  core->addRef();
}

SwapChain::~SwapChain() {
  // GL objects can only be deleted while their context is current, so this comes before any
  // deletion.
  deviceCore->ensureCurrent();
  if (readFramebuffer != 0) glDeleteFramebuffers(1, &readFramebuffer);
  if (buffer != nullptr) buffer->release();
  deviceCore->release();
}

int32_t SwapChain::createBuffer() {
  // Only colour formats that have a GL internal format can back the window; depth and unknown
  // formats are refused before any GL work is done.
  if (glFormat(description.format).internalFormat == 0 || glFormat(description.format).depth) {
    return resultInvalidArgument;
  }
  deviceCore->ensureCurrent();
  if (description.width == 0 || description.height == 0) {
    // A zero width or height takes the drawable's present size. When no drawable size is
    // available, creation fails.
    if (!deviceCore->glContext->drawableSize(description.width, description.height)) return resultInvalidArgument;
  }
  const Texture2DDesc desc{description.width, description.height, 1, 1, description.format,
                           bindRenderTarget | bindShaderResource, 0};
  GLuint name = 0;
  glCreateTextures(GL_TEXTURE_2D, 1, &name);
  glTextureStorage2D(name, 1, glFormat(description.format).internalFormat, static_cast<GLsizei>(description.width),
                     static_cast<GLsizei>(description.height));
  // Any GL error raised here is reported as out of memory, and the texture name is deleted so that
  // nothing is left behind.
  if (glGetError() != GL_NO_ERROR) {
    glDeleteTextures(1, &name);
    return resultOutOfMemory;
  }
  // The swap chain keeps the new texture's initial reference as its own; getBuffer adds one more
  // for each caller.
  buffer = new GlTexture2D(*deviceCore, desc, name, GL_TEXTURE_2D);
  glCreateFramebuffers(1, &readFramebuffer);
  glNamedFramebufferTexture(readFramebuffer, GL_COLOR_ATTACHMENT0, name, 0);
  glNamedFramebufferReadBuffer(readFramebuffer, GL_COLOR_ATTACHMENT0);
  return resultOk;
}

int32_t SwapChain::getBuffer(uint32_t index, Texture2D** out) {
  if (out == nullptr) return resultInvalidArgument;
  *out = nullptr;
  if (index != 0 || buffer == nullptr) return resultInvalidArgument;
  buffer->addRef();
  *out = buffer;
  return resultOk;
}

int32_t SwapChain::resizeBuffers(uint32_t, uint32_t width, uint32_t height, Format format, uint32_t) {
  // As long as someone else holds the buffer (or a view of it), it cannot be replaced.
  if (buffer != nullptr && buffer->referenceCount() > 1) return resultInvalidCall;
  deviceCore->ensureCurrent();
  if (readFramebuffer != 0) glDeleteFramebuffers(1, &readFramebuffer);
  readFramebuffer = 0;
  safeRelease(buffer);
  description.width = width;
  description.height = height;
  // Format::UNKNOWN keeps the current format, so a resize can change only the size.
  if (format != Format::UNKNOWN) description.format = format;
  return createBuffer();
}

int32_t SwapChain::present(uint32_t syncInterval, uint32_t) {
  if (buffer == nullptr) return resultInvalidCall;
  deviceCore->ensureCurrent();
  // The context is called only when the interval differs from the last one set, not on every
  // frame.
  if (syncInterval != swapInterval) {
    deviceCore->glContext->setSwapInterval(syncInterval);
    swapInterval = syncInterval;
  }
  uint32_t width = 0;
  uint32_t height = 0;
  // Without a drawable size there is nothing to show, so the queued GL work is only flushed.
  if (!deviceCore->glContext->drawableSize(width, height)) {
    glFlush();
    return resultOk;
  }
  // The buffer's bytes go to the window as they are (they are already sRGB-encoded), bottom row
  // first, since the window's first row is its bottom one. Every colour channel is written.
  GlBlendTarget& target0 = deviceCore->gl.blend.targets[0];
  // Target 0's write mask is widened to all channels, and the device core's cached copy is updated
  // so that it keeps matching GL.
  if (target0.writeMask != colorWriteAll) {
    glColorMaski(0, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    target0.writeMask = colorWriteAll;
  }
  // With sRGB conversion off, the blit copies the bytes without re-encoding them. It is switched
  // back on afterwards for later rendering.
  glDisable(GL_FRAMEBUFFER_SRGB);
  const auto sourceWidth = static_cast<GLint>(description.width);
  const auto sourceHeight = static_cast<GLint>(description.height);
  // Equal sizes copy pixel for pixel with nearest filtering. Otherwise the image is stretched with
  // linear filtering, for example a 1280x720 buffer shown in a 1920x1080 window.
  const bool sameSize = width == description.width && height == description.height;
  glBlitNamedFramebuffer(readFramebuffer, 0, 0, 0, sourceWidth, sourceHeight, 0, static_cast<GLint>(height),
                         static_cast<GLint>(width), 0, GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
  glEnable(GL_FRAMEBUFFER_SRGB);
  deviceCore->glContext->swapBuffers();
  return resultOk;
}

}  // namespace glowmere::gfx
