#pragma once

#include "gpu/gpu_mesh.h"
#include "gpu/render_target.h"
#include "gpu/sprite_set.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/states.h"

namespace glowmere {

// The GPU objects every frame shares, beyond any node or view. The renderer makes, resizes and
// releases them (render/renderer_setup.h); every pointer is null until made and after release.
struct FrameResources {
  // Half-size post-processing targets (RGBA32F, ambientGlowTarget R32F) and their viewport.
  RenderTarget* glowTarget = nullptr;
  RenderTarget* glowScratchTarget = nullptr;
  RenderTarget* reduceTarget1 = nullptr;
  RenderTarget* reduceTarget2 = nullptr;
  RenderTarget* ambientGlowTarget = nullptr;
  gfx::Viewport* halfViewport = nullptr;
  // The full-size sun-sprite target and its viewport.
  RenderTarget* flareTarget = nullptr;
  gfx::Viewport* fullViewport = nullptr;

  // Textures the effects read.
  RenderTarget* gaussKernelTexture = nullptr;
  RenderTarget* waterNormalTexture = nullptr;
  RenderTarget* waterDistortionTexture = nullptr;
  // A 1 x 1 white texture: what meshes without an albedo image are drawn with, so that an
  // untextured mesh shows its material and lights instead of black.
  RenderTarget* whiteTexture = nullptr;

  gfx::SamplerState* linearWrapSampler = nullptr;
  gfx::SamplerState* pointClampSampler = nullptr;
  gfx::SamplerState* linearBorderSampler = nullptr;  // border -100000: outside a light's frustum is unlit

  gfx::BlendState* opaqueBlend = nullptr;
  gfx::BlendState* additiveBlend = nullptr;
  gfx::BlendState* alphaBlend = nullptr;

  // The full-screen quad (QuadVertex, 6 indices) and one quad per cube face (48-byte vertices,
  // 36 indices) for passes that write all six faces of a cube target at once.
  GpuMesh* quadMesh = nullptr;
  GpuMesh* cubeFaceMesh = nullptr;

  // The lens-flare sprites.
  SpriteSet* haloSprites = nullptr;
  SpriteSet* bloomSprites = nullptr;
  SpriteSet* sunSprites = nullptr;
};

}  // namespace glowmere
