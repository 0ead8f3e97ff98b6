/*
 * Creates and frees the RenderTarget records that hold a GPU texture and its views, and estimates
 * their memory without a device. createRenderTarget turns flag bits into one texture description,
 * then makes the shader, render-target and depth views in that order, stopping at the first
 * failure. renderTargetBytes repeats the same flag logic, so its count matches what is created.
 * Every maker returns a heap record even on failure, so callers pair it with destroyRenderTarget.
 */
#include "gpu/render_target.h"

#include "gpu/asset_prefetch.h"
#include "platform/gfx/image_loader.h"
#include "platform/gfx/result.h"

namespace glowmere {

namespace {

// Writes the outcome only when the caller passed a non-null pointer.
void report(int32_t* result, int32_t value) {
  if (result != nullptr) *result = value;
}

// Texels of a width x height image with its whole chain of halved levels down to 1 x 1, or of the
// top level alone.
uint64_t texelsOf(uint32_t width, uint32_t height, bool mipChain) {
  // Example: 4 x 2 with the chain sums 8, then 2 x 1 = 2, then 1 x 1 = 1, giving 11; without the
  // chain it stops at 8.
  uint64_t texels = 0;
  for (;;) {
    texels += static_cast<uint64_t>(width) * height;
    if (!mipChain || (width <= 1 && height <= 1)) return texels;
    width = width > 1 ? width / 2 : 1;
    height = height > 1 ? height / 2 : 1;
  }
}

}  // namespace

RenderTarget* createRenderTarget(gfx::Device& device, uint32_t flags, uint32_t width, uint32_t height,
                                 gfx::Format format, int32_t* result) {
  auto* target = new RenderTarget;
  const bool cube = (flags & RT_CUBE) != 0;
  const bool mipmapped = cube || (flags & RT_MIPMAPPED) != 0;
  const bool depth = (flags & RT_DEPTH) != 0;
  // A depth target never gets a render-target view, even when RT_RENDER_TARGET is also set.
  const bool renderTarget = !depth && (flags & RT_RENDER_TARGET) != 0;
  const bool shaderResource = (flags & RT_SHADER_RESOURCE) != 0;
  // Levels are generated only for a target that shaders read and that is drawn into; in every
  // other case a mipmapped flag still yields a single level.
  const bool generatedMips = shaderResource && renderTarget && mipmapped;

  gfx::Texture2DDesc desc;
  desc.width = width;
  desc.height = height;
  desc.mipLevels = generatedMips ? 0 : 1;
  desc.arraySize = cube ? 6 : 1;
  desc.format = format;
  desc.bindFlags = (shaderResource ? gfx::bindShaderResource : 0u) | (renderTarget ? gfx::bindRenderTarget : 0u) |
                   (depth ? gfx::bindDepthStencil : 0u);
  desc.miscFlags = (generatedMips ? gfx::miscGenerateMips : 0u) | (cube ? gfx::miscTextureCube : 0u);
  gfx::Texture2D* texture = nullptr;
  int32_t outcome = device.createTexture2D(desc, nullptr, &texture);
  // Stored before the check, so destroyRenderTarget frees the texture of a target whose later
  // views fail.
  target->texture = texture;
  if (outcome < 0) {
    report(result, outcome);
    return target;
  }

  if (shaderResource) {
    gfx::ViewDesc view;
    // Shaders read a depth texture as one 32-bit float channel, while its depth view uses
    // D32_FLOAT.
    view.format = depth ? gfx::Format::R32_FLOAT : format;
    view.dimension = cube ? gfx::ViewDimension::TextureCube : gfx::ViewDimension::Texture2D;
    view.mostDetailedMip = 0;
    view.mipLevels = renderTarget && mipmapped ? gfx::allRemaining : 1;
    outcome = device.createShaderResourceView(texture, &view, &target->shaderView);
    if (outcome < 0) {
      report(result, outcome);
      return target;
    }
  }
  if (renderTarget) {
    gfx::ViewDesc view;
    view.format = format;
    view.dimension = cube ? gfx::ViewDimension::Texture2DArray : gfx::ViewDimension::Texture2D;
    view.firstSlice = 0;
    view.sliceCount = cube ? 6 : 1;
    outcome = device.createRenderTargetView(texture, &view, &target->targetView);
    if (outcome < 0) {
      report(result, outcome);
      return target;
    }
  }
  if (depth) {
    gfx::ViewDesc view;
    view.format = gfx::Format::D32_FLOAT;
    view.dimension = cube ? gfx::ViewDimension::Texture2DArray : gfx::ViewDimension::Texture2D;
    view.firstSlice = 0;
    view.sliceCount = cube ? 6 : 1;
    outcome = device.createDepthStencilView(texture, &view, &target->depthView);
    if (outcome < 0) {
      report(result, outcome);
      return target;
    }
  }
  // Reached only when every requested view was made; an early return leaves hasMips false and the
  // later views null.
  target->hasMips = mipmapped;
  report(result, outcome);
  return target;
}

uint64_t renderTargetBytes(uint32_t flags, uint32_t width, uint32_t height, gfx::Format format) {
  // The levels and faces as createRenderTarget asks for them.
  const bool cube = (flags & RT_CUBE) != 0;
  const bool mipmapped = cube || (flags & RT_MIPMAPPED) != 0;
  const bool renderTarget = (flags & RT_DEPTH) == 0 && (flags & RT_RENDER_TARGET) != 0;
  const bool generatedMips = (flags & RT_SHADER_RESOURCE) != 0 && renderTarget && mipmapped;
  // Example: shader resource, render target and mipmapped at 4 x 2 in a 4-byte format gives 11
  // texels x 4 = 44 bytes; with RT_CUBE, 264.
  return texelsOf(width, height, generatedMips) * gfx::formatSize(format) * (cube ? 6u : 1u);
}

uint64_t loadedTextureBytes(uint32_t width, uint32_t height) {
  // A 4 x 2 image counts 11 texels over its chain; at four bytes each that is 44 bytes.
  return texelsOf(width, height, true) * gfx::formatSize(gfx::Format::R8G8B8A8_UNORM);
}

RenderTarget* createVolumeTarget(gfx::Device& device, uint32_t width, uint32_t height, uint32_t depth,
                                 int32_t* result) {
  auto* target = new RenderTarget;
  const gfx::Texture3DDesc desc{width, height, depth, 1, gfx::Format::R32G32B32A32_FLOAT,
                                gfx::bindShaderResource | gfx::bindRenderTarget, 0};
  gfx::Texture3D* texture = nullptr;
  int32_t outcome = device.createTexture3D(desc, nullptr, &texture);
  target->texture = texture;
  // Each step runs only if every step before it succeeded, so result gets the first failure or the
  // last success.
  if (outcome >= 0) {
    gfx::ViewDesc view;
    view.format = gfx::Format::R32G32B32A32_FLOAT;
    view.dimension = gfx::ViewDimension::Texture3D;
    view.mipLevels = 1;
    outcome = device.createShaderResourceView(texture, &view, &target->shaderView);
  }
  if (outcome >= 0) {
    gfx::ViewDesc view;
    view.format = gfx::Format::R32G32B32A32_FLOAT;
    view.dimension = gfx::ViewDimension::Texture3D;
    view.firstSlice = 0;
    // allRemaining lets the view span every depth slice without restating the depth.
    view.sliceCount = gfx::allRemaining;
    outcome = device.createRenderTargetView(texture, &view, &target->targetView);
  }
  report(result, outcome);
  return target;
}

RenderTarget* loadTexture(gfx::Device& device, const char* path, int32_t* result) {
  auto* target = new RenderTarget;
  // An image already prefetched for this path is used from memory; otherwise the file is read now.
  const gfx::MipChain* ready = path != nullptr ? prefetchedImage(path) : nullptr;
  const int32_t outcome = ready != nullptr
                              ? gfx::createShaderResourceViewFromMipChain(&device, *ready, &target->shaderView)
                              : gfx::createShaderResourceViewFromFile(&device, path, &target->shaderView);
  report(result, outcome);
  return target;
}

void releaseRenderTarget(RenderTarget* target) {
  if (target == nullptr) return;
  gfx::safeRelease(target->shaderView);
  gfx::safeRelease(target->targetView);
  gfx::safeRelease(target->depthView);
  gfx::safeRelease(target->texture);
}

void destroyRenderTarget(RenderTarget* target) {
  // Null passes through: the release returns early, and deleting null does nothing.
  releaseRenderTarget(target);
  delete target;
}

}  // namespace glowmere
