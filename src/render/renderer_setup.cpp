/*
 * Creates, resizes, recompiles and destroys the renderer's GPU state. Start-up calls
 * createRendererDevice, then createFrameResources, which makes the size-dependent targets,
 * textures, samplers, blend states, helper meshes and sprite sets, and finally the effect set.
 * Each required step returns the first negative result. resizeRenderer remakes the back buffer,
 * the sized targets, the effects' size and the World's views, in that order. recompileEffects
 * swaps a new effect set in only after it builds, and releaseGpuResources tears everything down
 * with the device last.
 */
#include "render/renderer_setup.h"

#include <cstdio>
#include <limits>

#include "effects/effect_set.h"
#include "formats/program_data.h"
#include "gpu/create_device.h"
#include "gpu/cube_face_mesh.h"
#include "gpu/gpu_objects.h"
#include "platform/gfx/result.h"
#include "platform/os/debug_output.h"
#include "platform/os/heap.h"
#include "world/world.h"

namespace glowmere {

namespace {

using gfx::Format;

// Every target made here is both drawn into and later sampled by a pass.
constexpr uint32_t targetFlags = RT_SHADER_RESOURCE | RT_RENDER_TARGET;

// Viewports live on the heap behind FrameResources pointers; freeViewport deletes them and nulls
// the pointer.
gfx::Viewport* newViewport(uint32_t width, uint32_t height) { return new gfx::Viewport{fullViewportOf(width, height)}; }

// The targets that follow the render size, in their order; the first failure ends it.
int32_t createSizedTargets(Renderer& renderer, uint32_t width, uint32_t height) {
  FrameResources& frame = renderer.frame;
  // Stored on the renderer before anything else, since resizeRenderer sizes the water views from
  // these fields; 1024 x 768 gives 512 x 384.
  renderer.halfWidth = halfSide(width);
  renderer.halfHeight = halfSide(height);
  const uint32_t halfWidth = renderer.halfWidth;
  const uint32_t halfHeight = renderer.halfHeight;
  int32_t result = gfx::resultOk;
  // Made in this order; on a failure the targets after it stay as they were (null after
  // destroySizedTargets), and the result is returned.
  RenderTarget** halfTargets[] = {&frame.glowTarget, &frame.glowScratchTarget, &frame.reduceTarget1,
                                  &frame.reduceTarget2};
  for (RenderTarget** target : halfTargets) {
    *target = createRenderTarget(targetFlags, halfWidth, halfHeight, Format::R32G32B32A32_FLOAT, &result);
    if (result < 0) return result;
  }
  // The ambient glow keeps one channel, so it is a single 32-bit float at half size.
  frame.ambientGlowTarget = createRenderTarget(targetFlags, halfWidth, halfHeight, Format::R32_FLOAT, &result);
  if (result < 0) return result;
  frame.halfViewport = newViewport(halfWidth, halfHeight);
  // Full size, unlike the glow targets, because the sun sprite is drawn into it against the main
  // view's full-size depth target.
  frame.flareTarget = createRenderTarget(targetFlags, width, height, Format::R32G32B32A32_FLOAT, &result);
  if (result < 0) return result;
  frame.fullViewport = newViewport(width, height);
  return result;
}

// Nulling after the destroy lets create and destroy alternate across resizes and teardown without
// reusing a freed pointer.
void destroyTarget(RenderTarget*& target) {
  destroyRenderTarget(target);
  target = nullptr;
}

void freeViewport(gfx::Viewport*& viewport) {
  delete viewport;
  viewport = nullptr;
}

void destroySizedTargets(FrameResources& frame) {
  for (RenderTarget** target : {&frame.glowTarget, &frame.glowScratchTarget, &frame.reduceTarget1, &frame.reduceTarget2,
                                &frame.ambientGlowTarget}) {
    destroyTarget(*target);
  }
  freeViewport(frame.halfViewport);
  destroyTarget(frame.flareTarget);
  freeViewport(frame.fullViewport);
}

// U and V share one address mode, W takes its own, and every border channel gets the same value.
// The comparison is Never and the anisotropy 0, so these are plain filtering samplers.
gfx::SamplerDesc samplerDesc(gfx::Filter filter, gfx::AddressMode uv, gfx::AddressMode w, float border, float maxLod) {
  gfx::SamplerDesc desc;
  desc.filter = filter;
  desc.addressU = uv;
  desc.addressV = uv;
  desc.addressW = w;
  desc.mipLodBias = 0.0f;
  desc.maxAnisotropy = 0;
  desc.comparisonFunc = gfx::ComparisonFunc::Never;
  for (float& channel : desc.borderColor) channel = border;
  desc.minLod = 0.0f;
  desc.maxLod = maxLod;
  return desc;
}

gfx::BlendDesc blendDesc(gfx::Blend firstSource, gfx::Blend firstDestination) {
  gfx::BlendDesc desc;
  desc.alphaToCoverageEnable = false;
  // Independent blending lets target 0 take the given factors while targets 1 and above keep
  // One/Zero, writing their output unchanged.
  desc.independentBlendEnable = true;
  for (uint32_t i = 0; i < gfx::maxRenderTargets; ++i) {
    gfx::RenderTargetBlendDesc& target = desc.renderTarget[i];
    target.blendEnable = true;
    target.srcBlend = target.srcBlendAlpha = i == 0 ? firstSource : gfx::Blend::One;
    target.destBlend = target.destBlendAlpha = i == 0 ? firstDestination : gfx::Blend::Zero;
    target.blendOp = target.blendOpAlpha = gfx::BlendOp::Add;
    target.renderTargetWriteMask = gfx::colorWriteAll;
  }
  return desc;
}

int32_t createSamplersAndBlends(gfx::Device& device, FrameResources& frame) {
  // A maxLod of the largest float leaves every mip level reachable; the point-clamp sampler's 0
  // keeps it on the top level.
  constexpr float largest = std::numeric_limits<float>::max();
  using gfx::AddressMode;
  using gfx::Filter;
  int32_t result = device.createSamplerState(
      samplerDesc(Filter::MinMagMipLinear, AddressMode::Wrap, AddressMode::Wrap, 0.0f, largest),
      &frame.linearWrapSampler);
  if (result < 0) return result;
  result =
      device.createSamplerState(samplerDesc(Filter::MinMagMipPoint, AddressMode::Clamp, AddressMode::Clamp, 0.0f, 0.0f),
                                &frame.pointClampSampler);
  if (result < 0) return result;
  result = device.createSamplerState(
      samplerDesc(Filter::MinMagMipLinear, AddressMode::Border, AddressMode::Clamp, -100000.0f, largest),
      &frame.linearBorderSampler);
  if (result < 0) return result;
  // Opaque and additive blend every target alike; alpha blending applies to target 0 only.
  const gfx::BlendDesc opaque = blendDesc(gfx::Blend::One, gfx::Blend::Zero);
  // A copy of opaque with only the destination factors changed to One, so each target adds its
  // output to what it holds.
  gfx::BlendDesc additive = opaque;
  for (gfx::RenderTargetBlendDesc& target : additive.renderTarget) target.destBlend = target.destBlendAlpha = gfx::Blend::One;
  if ((result = device.createBlendState(opaque, &frame.opaqueBlend)) < 0) return result;
  if ((result = device.createBlendState(additive, &frame.additiveBlend)) < 0) return result;
  // Made last, and its result is returned as the function's own.
  return device.createBlendState(blendDesc(gfx::Blend::SrcAlpha, gfx::Blend::InvSrcAlpha), &frame.alphaBlend);
}

int32_t createHelperMeshes(FrameResources& frame) {
  // The full-screen quad: position x, y and texture coordinates u, v (row 0 at the top).
  static constexpr float quadVertices[4][4] = {{-1, 1, 0, 0}, {1, 1, 1, 0}, {-1, -1, 0, 1}, {1, -1, 1, 1}};
  // Two triangles over the quad's corners: top-left, top-right, bottom-left, then top-right,
  // bottom-right, bottom-left.
  static constexpr uint16_t quadIndices[6] = {0, 1, 2, 1, 3, 2};
  int32_t result = gfx::resultOk;
  // The stride of 16 bytes is the four floats of each vertex.
  frame.quadMesh = createGpuMesh(quadVertices, 4, 16, quadIndices, 6, nullptr, &result);
  if (result < 0) return result;
  // The cube-face mesh is built on the CPU and uploaded with the vertex struct's size as stride;
  // its result is the function's.
  const CubeFaceMeshData faces = buildCubeFaceMeshData();
  frame.cubeFaceMesh =
      createGpuMesh(faces.vertices.data(), static_cast<int32_t>(faces.vertices.size()), sizeof(CubeFaceVertex),
                    faces.indices.data(), static_cast<int32_t>(faces.indices.size()), nullptr, &result);
  return result;
}

void createSpriteSets(FrameResources& frame) {
  static constexpr SpritePoint halo[] = {
      {{0, 10, 0}, 0.05f, 0.7f, 0.9f, 0.5f},
      {{0, 10, 0}, 0.05f, 0.12f, -10.0f / 9.0f, 0.0f},
      {{0, 10, 0}, 0.05f, 0.1f, -0.625f, 0.0f},
  };
  static constexpr SpritePoint bloom[] = {
      {{0, 0, 0}, 0.05f, 0.08f, -0.5f, 0.0f},
      {{0, 0, 0}, 0.05f, 0.02f, -5.0f / 6.0f, 0.0f},
      {{0, 0, 0}, 0.05f, 0.02f, 5.0f / 18.0f, 0.0f},
  };
  static constexpr SpritePoint sun[] = {{{0, 0, 0}, 1.0f, 0.08f, 1.0f, 0.0f}};
  // A missing flare image only costs its sprites.
  frame.haloSprites = createSpriteSet(dataFilePath("textures/halo.png").c_str(), halo, 3, nullptr);
  frame.bloomSprites = createSpriteSet(dataFilePath("textures/bloom.png").c_str(), bloom, 3, nullptr);
  frame.sunSprites = createSpriteSet(dataFilePath("textures/sun.png").c_str(), sun, 1, nullptr);
}

int32_t createWhiteTexture(gfx::Device& device, FrameResources& frame) {
  static constexpr uint8_t white[4] = {255, 255, 255, 255};
  // A single opaque white texel, uploaded into a RenderTarget so that passes can bind it like any
  // target.
  frame.whiteTexture = new RenderTarget;
  return uploadTexture(device, 1, 1, gfx::Format::R8G8B8A8_UNORM, white, *frame.whiteTexture);
}

}  // namespace

int32_t createRendererDevice(Renderer& renderer) {
  // The current size goes through setRenderSize first, so the device is made at the size the
  // renderer records.
  setRenderSize(renderer, renderer.width, renderer.height);
  return createDevice(renderer.gpu, renderer.window, renderer.width, renderer.height);
}

int32_t createFrameResources(Renderer& renderer) {
  // Without a device nothing can be made, so this fails before touching the frame.
  if (renderer.gpu.device == nullptr) return gfx::resultFail;
  gfx::Device& device = *renderer.gpu.device;
  FrameResources& frame = renderer.frame;
  // A software driver keeps texture storage in the C heap: each resize or scene rebuild frees and
  // remakes many large blocks, which must go back to the system rather than stay as holes.
  os::mapLargeBlocksApart();
  // A missing kernel image is not fatal: the blur then reads an empty texture.
  frame.gaussKernelTexture = loadTexture(dataFilePath("textures/gaussKernel3.png").c_str(), nullptr);
  int32_t result = createSizedTargets(renderer, renderer.width, renderer.height);
  if (result < 0) return result;
  // Unlike the kernel, the water textures pass a result, so a failed load ends start-up.
  frame.waterNormalTexture = loadTexture(dataFilePath("textures/w_normalmap.png").c_str(), &result);
  if (result < 0) return result;
  frame.waterDistortionTexture = loadTexture(dataFilePath("textures/w_distortion1.png").c_str(), &result);
  if (result < 0) return result;
  if ((result = createWhiteTexture(device, frame)) < 0) return result;
  if ((result = createSamplersAndBlends(device, frame)) < 0) return result;
  if ((result = createHelperMeshes(frame)) < 0) return result;
  // Sprite sets report no result: a missing image does not stop start-up.
  createSpriteSets(frame);
  renderer.effects = new EffectSet;
  // Reset before create, which reports only through this value, so a success reads as ok.
  result = gfx::resultOk;
  // The effect set comes last, after every frame object, and is given the draw context and render
  // size.
  renderer.effects->create(renderer.drawContext(), renderer.width, renderer.height, result);
  return result;
}

namespace {

// A resize that cannot be completed leaves the renderer unusable: the caller ends the program,
// and this says what failed and at which size.
int32_t resizeFailed(int32_t result, const char* what, uint32_t width, uint32_t height) {
  // snprintf cuts the text to 160 bytes. The result prints as its unsigned 32-bit pattern, so -1
  // shows as 0xFFFFFFFF.
  char text[160];
  std::snprintf(text, sizeof text, "The renderer cannot be resized to %u x %u: %s cannot be made (0x%08X).\n", width,
                height, what, static_cast<uint32_t>(result));
  os::debugOutput(text);
  return result;
}

void destroyEffects(Renderer& renderer) {
  if (renderer.effects == nullptr) return;
  // release frees the set's GPU objects before the object itself is deleted.
  renderer.effects->release();
  delete renderer.effects;
  renderer.effects = nullptr;
}

}  // namespace

int32_t recompileEffects(Renderer& renderer) {
  // The new set is built beside the running one, so a failed compile leaves the renderer drawing
  // as before.
  auto* effects = new EffectSet;
  int32_t result = gfx::resultOk;
  effects->create(renderer.drawContext(), renderer.width, renderer.height, result);
  if (result < 0) {
    effects->release();
    delete effects;
    return result;
  }
  // The state is cleared before the old set is destroyed, so nothing of it stays bound on the
  // context.
  if (renderer.gpu.context != nullptr) renderer.gpu.context->clearState();
  destroyEffects(renderer);
  renderer.effects = effects;
  return result;
}

int32_t resizeRenderer(Renderer& renderer, uint32_t width, uint32_t height) {
  // A window without a client area (minimised to nothing) has nothing to draw into; its targets
  // stay as they are until it has a size again, rather than failing to make empty ones.
  if (width == 0 || height == 0) return 0;
  GpuDevice& gpu = renderer.gpu;
  // The old back buffer's view is released before resizeBuffers, so no view refers to the buffer
  // being replaced.
  gfx::safeRelease(gpu.backBufferView);
  int32_t result = gpu.swapChain->resizeBuffers(1, width, height, gfx::Format::R8G8B8A8_UNORM_SRGB, 0);
  if (result < 0) return resizeFailed(result, "the back buffer", width, height);
  gfx::Texture2D* buffer = nullptr;
  result = gpu.swapChain->getBuffer(0, &buffer);
  if (result < 0) return resizeFailed(result, "the back buffer", width, height);
  result = gpu.device->createRenderTargetView(buffer, nullptr, &gpu.backBufferView);
  // The buffer reference from getBuffer is dropped whether or not the view was made.
  buffer->release();
  if (result < 0) return resizeFailed(result, "the back buffer's view", width, height);
  // The screen viewport follows the new back-buffer size.
  gpu.screenViewport = fullViewportOf(width, height);
  setRenderSize(renderer, width, height);

  // The old sized targets and viewports are freed and nulled before the new ones are made at the
  // new size.
  destroySizedTargets(renderer.frame);
  result = createSizedTargets(renderer, width, height);
  if (result < 0) return resizeFailed(result, "the frame's targets", width, height);
  // Without an effect set, only the targets change size.
  if (renderer.effects != nullptr) renderer.effects->resize(width, height);
  if (theWorld != nullptr && theWorld->mainView != nullptr) {
    // A view whose targets could not be remade is half built; no frame may render it.
    result = resizeRenderView(*theWorld->mainView, width, height);
    if (result < 0) return resizeFailed(result, "the main view's targets", width, height);
    for (RenderView* water : theWorld->waterViews) {
      // Uses the half sides createSizedTargets just stored, so 1280 x 720 gives 640 x 360 mirrors,
      // while the error reports the full size.
      result = resizeRenderView(*water, renderer.halfWidth, renderer.halfHeight);
      if (result < 0) return resizeFailed(result, "a water view's targets", width, height);
    }
  }
  // What the resize freed below the large-block size stays resident until given back; a resize is
  // rare and this takes a few milliseconds.
  os::releaseFreeHeapPages();
  return result;
}

void releaseGpuResources(Renderer& renderer) {
  FrameResources& frame = renderer.frame;
  if (renderer.gpu.context != nullptr) renderer.gpu.context->clearState();
  // Cleared state first, then the World, since its views and nodes use the effects and frame
  // objects released below.
  destroyWorld(theWorld);
  destroyEffects(renderer);
  destroyGpuMesh(frame.quadMesh);
  frame.quadMesh = nullptr;
  destroyGpuMesh(frame.cubeFaceMesh);
  frame.cubeFaceMesh = nullptr;
  for (SpriteSet** sprites : {&frame.haloSprites, &frame.bloomSprites, &frame.sunSprites}) {
    destroySpriteSet(*sprites);
    *sprites = nullptr;
  }
  for (gfx::SamplerState** sampler : {&frame.linearWrapSampler, &frame.pointClampSampler, &frame.linearBorderSampler}) {
    gfx::safeRelease(*sampler);
  }
  for (gfx::BlendState** blend : {&frame.opaqueBlend, &frame.additiveBlend, &frame.alphaBlend})
    gfx::safeRelease(*blend);
  destroyTarget(frame.gaussKernelTexture);
  destroySizedTargets(frame);
  destroyTarget(frame.waterNormalTexture);
  destroyTarget(frame.waterDistortionTexture);
  destroyTarget(frame.whiteTexture);
  // The device goes last, after every object made from it.
  releaseDevice(renderer.gpu);
}

}  // namespace glowmere
