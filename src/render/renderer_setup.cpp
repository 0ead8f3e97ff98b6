#include "render/renderer_setup.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "core/globals.h"
#include "effects/effect_set.h"
#include "effects/post_tone_effect.h"
#include "effects/sprite_effect.h"
#include "gpu/create_device.h"
#include "gpu/cube_face_mesh.h"
#include "gpu/device_globals.h"
#include "gpu/frame_resources.h"
#include "platform/gfx/result.h"
#include "platform/os/debug_output.h"
#include "platform/os/heap.h"
#include "world/world.h"

namespace glowmere {

namespace {

using gfx::Format;

constexpr uint32_t targetFlags = RT_SHADER_RESOURCE | RT_RENDER_TARGET;

uint32_t halfOf(uint32_t size) { return static_cast<uint32_t>(std::ceil(static_cast<float>(size) * 0.5f)); }

gfx::Viewport* newViewport(uint32_t width, uint32_t height) {
  return new gfx::Viewport{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f, 1.0f};
}

// The targets that follow the window's size, in their order; the first failure ends it.
int32_t createSizedTargets(uint32_t width, uint32_t height) {
  halfWidth = halfOf(width);
  halfHeight = halfOf(height);
  int32_t result = gfx::resultOk;
  RenderTarget** halfTargets[] = {&glowTarget, &glowScratchTarget, &reduceTarget1, &reduceTarget2};
  for (RenderTarget** target : halfTargets) {
    *target = createRenderTarget(targetFlags, halfWidth, halfHeight, Format::R32G32B32A32_FLOAT, &result);
    if (result < 0) return result;
  }
  ambientGlowTarget = createRenderTarget(targetFlags, halfWidth, halfHeight, Format::R32_FLOAT, &result);
  if (result < 0) return result;
  halfViewport = newViewport(halfWidth, halfHeight);
  flareTarget = createRenderTarget(targetFlags, width, height, Format::R32G32B32A32_FLOAT, &result);
  if (result < 0) return result;
  fullViewport = newViewport(width, height);
  return result;
}

void destroyTarget(RenderTarget*& target) {
  destroyRenderTarget(target);
  target = nullptr;
}

void freeViewport(gfx::Viewport*& viewport) {
  delete viewport;
  viewport = nullptr;
}

void destroySizedTargets() {
  for (RenderTarget** target : {&glowTarget, &glowScratchTarget, &reduceTarget1, &reduceTarget2, &ambientGlowTarget}) {
    destroyTarget(*target);
  }
  freeViewport(halfViewport);
  destroyTarget(flareTarget);
  freeViewport(fullViewport);
}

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

int32_t createSamplersAndBlends() {
  constexpr float largest = std::numeric_limits<float>::max();
  using gfx::AddressMode;
  using gfx::Filter;
  int32_t result = device->createSamplerState(
      samplerDesc(Filter::MinMagMipLinear, AddressMode::Wrap, AddressMode::Wrap, 0.0f, largest), &linearWrapSampler);
  if (result < 0) return result;
  result = device->createSamplerState(
      samplerDesc(Filter::MinMagMipPoint, AddressMode::Clamp, AddressMode::Clamp, 0.0f, 0.0f), &pointClampSampler);
  if (result < 0) return result;
  result = device->createSamplerState(
      samplerDesc(Filter::MinMagMipLinear, AddressMode::Border, AddressMode::Clamp, -100000.0f, largest),
      &linearBorderSampler);
  if (result < 0) return result;
  // Opaque and additive blend every target alike; alpha blending applies to target 0 only.
  const gfx::BlendDesc opaque = blendDesc(gfx::Blend::One, gfx::Blend::Zero);
  gfx::BlendDesc additive = opaque;
  for (gfx::RenderTargetBlendDesc& target : additive.renderTarget) target.destBlend = target.destBlendAlpha = gfx::Blend::One;
  if ((result = device->createBlendState(opaque, &opaqueBlend)) < 0) return result;
  if ((result = device->createBlendState(additive, &additiveBlend)) < 0) return result;
  return device->createBlendState(blendDesc(gfx::Blend::SrcAlpha, gfx::Blend::InvSrcAlpha), &alphaBlend);
}

int32_t createHelperMeshes() {
  // The full-screen quad: position x, y and texture coordinates u, v (row 0 at the top).
  static constexpr float quadVertices[4][4] = {{-1, 1, 0, 0}, {1, 1, 1, 0}, {-1, -1, 0, 1}, {1, -1, 1, 1}};
  static constexpr uint16_t quadIndices[6] = {0, 1, 2, 1, 3, 2};
  int32_t result = gfx::resultOk;
  quadMesh = createGpuMesh(quadVertices, 4, 16, quadIndices, 6, nullptr, &result);
  if (result < 0) return result;
  const CubeFaceMeshData faces = buildCubeFaceMeshData();
  cubeFaceMesh = createGpuMesh(faces.vertices.data(), static_cast<int32_t>(faces.vertices.size()),
                               sizeof(CubeFaceVertex), faces.indices.data(), static_cast<int32_t>(faces.indices.size()),
                               nullptr, &result);
  return result;
}

void createSpriteSets() {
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
  haloSprites = createSpriteSet("textures/halo.png", halo, 3, nullptr);
  bloomSprites = createSpriteSet("textures/bloom.png", bloom, 3, nullptr);
  sunSprites = createSpriteSet("textures/sun.png", sun, 1, nullptr);
}

int32_t createWhiteTexture() {
  static constexpr uint8_t white[4] = {255, 255, 255, 255};
  whiteTexture = new RenderTarget;
  gfx::Texture2DDesc desc;
  desc.width = 1;
  desc.height = 1;
  desc.format = gfx::Format::R8G8B8A8_UNORM;
  desc.bindFlags = gfx::bindShaderResource;
  gfx::SubresourceData initial;
  initial.data = white;
  gfx::Texture2D* texture = nullptr;
  int32_t result = device->createTexture2D(desc, &initial, &texture);
  whiteTexture->texture = texture;
  if (result < 0) return result;
  return device->createShaderResourceView(texture, nullptr, &whiteTexture->shaderView);
}

template <typename T>
void releaseObject(T*& object) {
  if (object != nullptr) object->release();
  object = nullptr;
}

}  // namespace

int32_t createFrameResources() {
  if (device == nullptr) return gfx::resultFail;
  // A software driver keeps texture storage in the C heap: each resize or scene rebuild frees and
  // remakes many large blocks, which must go back to the system rather than stay as holes.
  os::mapLargeBlocksApart();
  // A missing kernel image is not fatal: the blur then reads an empty texture.
  gaussKernelTexture = loadTexture("textures/gaussKernel3.png", nullptr);
  int32_t result = createSizedTargets(clientWidth, clientHeight);
  if (result < 0) return result;
  waterNormalTexture = loadTexture("textures/w_normalmap.png", &result);
  if (result < 0) return result;
  waterDistortionTexture = loadTexture("textures/w_distortion1.png", &result);
  if (result < 0) return result;
  if ((result = createWhiteTexture()) < 0) return result;
  if ((result = createSamplersAndBlends()) < 0) return result;
  if ((result = createHelperMeshes()) < 0) return result;
  createSpriteSets();
  effectSet = new EffectSet;
  result = gfx::resultOk;
  effectSet->create(result);
  return result;
}

namespace {

// A resize that cannot be completed leaves the renderer unusable: the caller ends the program,
// and this says what failed and at which size.
int32_t resizeFailed(int32_t result, const char* what, uint32_t width, uint32_t height) {
  char text[160];
  std::snprintf(text, sizeof text, "The renderer cannot be resized to %u x %u: %s cannot be made (0x%08X).\n", width,
                height, what, static_cast<uint32_t>(result));
  os::debugOutput(text);
  return result;
}

}  // namespace

namespace {

// The parts of the effects that follow the client size.
void sizeEffects(EffectSet& effects, uint32_t width, uint32_t height) {
  if (effects.sprite != nullptr) {
    const ScreenShape shape = screenShapeOf(width, height);
    effects.sprite->setScreenSize(shape.sx, shape.sy);
  }
  if (effects.postTone != nullptr) effects.postTone->buildReduceChain(width, height);
}

}  // namespace

int32_t recompileEffects() {
  auto* effects = new EffectSet;
  int32_t result = gfx::resultOk;
  effects->create(result);
  if (result < 0) {
    effects->release();
    delete effects;
    return result;
  }
  sizeEffects(*effects, clientWidth, clientHeight);
  if (immediateContext != nullptr) immediateContext->clearState();
  if (effectSet != nullptr) {
    effectSet->release();
    delete effectSet;
  }
  effectSet = effects;
  return result;
}

int32_t resizeRenderer(uint32_t width, uint32_t height) {
  // A window without a client area (minimised to nothing) has nothing to draw into; its targets
  // stay as they are until it has a size again, rather than failing to make empty ones.
  if (width == 0 || height == 0) return 0;
  releaseObject(backBufferView);
  int32_t result = swapChain->resizeBuffers(1, width, height, gfx::Format::R8G8B8A8_UNORM_SRGB, 0);
  if (result < 0) return resizeFailed(result, "the back buffer", width, height);
  gfx::Texture2D* buffer = nullptr;
  result = swapChain->getBuffer(0, &buffer);
  if (result < 0) return resizeFailed(result, "the back buffer", width, height);
  result = device->createRenderTargetView(buffer, nullptr, &backBufferView);
  buffer->release();
  if (result < 0) return resizeFailed(result, "the back buffer's view", width, height);
  screenViewport = gfx::Viewport{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f, 1.0f};

  destroySizedTargets();
  result = createSizedTargets(width, height);
  if (result < 0) return resizeFailed(result, "the frame's targets", width, height);
  if (effectSet != nullptr) sizeEffects(*effectSet, width, height);
  if (theWorld != nullptr && theWorld->mainView != nullptr) {
    // A view whose targets could not be remade is half built; no frame may render it.
    result = resizeRenderView(*theWorld->mainView, width, height);
    if (result < 0) return resizeFailed(result, "the main view's targets", width, height);
    for (RenderView* water : theWorld->waterViews) {
      result = resizeRenderView(*water, halfWidth, halfHeight);
      if (result < 0) return resizeFailed(result, "a water view's targets", width, height);
    }
  }
  // What the resize freed below the large-block size stays resident until given back; a resize is
  // rare and this takes a few milliseconds.
  os::releaseFreeHeapPages();
  return result;
}

void releaseGpuResources() {
  if (immediateContext != nullptr) immediateContext->clearState();
  destroyWorld(theWorld);
  if (effectSet != nullptr) {
    effectSet->release();
    delete effectSet;
    effectSet = nullptr;
  }
  destroyGpuMesh(quadMesh);
  quadMesh = nullptr;
  destroyGpuMesh(cubeFaceMesh);
  cubeFaceMesh = nullptr;
  for (SpriteSet** sprites : {&haloSprites, &bloomSprites, &sunSprites}) {
    destroySpriteSet(*sprites);
    *sprites = nullptr;
  }
  for (gfx::SamplerState** sampler : {&linearWrapSampler, &pointClampSampler, &linearBorderSampler}) releaseObject(*sampler);
  for (gfx::BlendState** blend : {&opaqueBlend, &additiveBlend, &alphaBlend}) releaseObject(*blend);
  destroyTarget(gaussKernelTexture);
  destroySizedTargets();
  destroyTarget(waterNormalTexture);
  destroyTarget(waterDistortionTexture);
  destroyTarget(whiteTexture);
  releaseDevice();
}

}  // namespace glowmere
