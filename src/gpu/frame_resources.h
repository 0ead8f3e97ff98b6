#pragma once

#include <cstdint>

#include "gpu/gpu_mesh.h"
#include "gpu/render_target.h"
#include "gpu/sprite_set.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/states.h"

namespace glowmere {

class EffectSet;

// The GPU objects every frame shares, beyond any node or view: made once by createFrameResources,
// the size-dependent ones remade by resizeRenderer, all released by releaseGpuResources. Every
// pointer is null until made and after release.

// Half the client size, rounded up.
extern uint32_t halfWidth;
extern uint32_t halfHeight;

// Half-size post-processing targets (RGBA32F, ambientGlowTarget R32F) and their viewport.
extern RenderTarget* glowTarget;
extern RenderTarget* glowScratchTarget;
extern RenderTarget* reduceTarget1;
extern RenderTarget* reduceTarget2;
extern RenderTarget* ambientGlowTarget;
extern gfx::Viewport* halfViewport;
// The full-size sun-sprite target and its viewport.
extern RenderTarget* flareTarget;
extern gfx::Viewport* fullViewport;

// Textures the effects read.
extern RenderTarget* gaussKernelTexture;
extern RenderTarget* waterNormalTexture;
extern RenderTarget* waterDistortionTexture;
// A 1 x 1 white texture: what meshes without an albedo image are drawn with, so that an untextured
// mesh shows its material and lights instead of black.
extern RenderTarget* whiteTexture;

extern gfx::SamplerState* linearWrapSampler;
extern gfx::SamplerState* pointClampSampler;
extern gfx::SamplerState* linearBorderSampler;  // border -100000: outside a light's frustum is unlit

extern gfx::BlendState* opaqueBlend;
extern gfx::BlendState* additiveBlend;
extern gfx::BlendState* alphaBlend;

// The full-screen quad (QuadVertex, 6 indices) and one quad per cube face (48-byte vertices,
// 36 indices) for passes that write all six faces of a cube target at once.
extern GpuMesh* quadMesh;
extern GpuMesh* cubeFaceMesh;

// The lens-flare sprites.
extern SpriteSet* haloSprites;
extern SpriteSet* bloomSprites;
extern SpriteSet* sunSprites;

// The seventeen effects; made last.
extern EffectSet* effectSet;

// Start-up step: every frame resource above, the effect set last. The first failure among the
// steps that must succeed is returned.
int32_t createFrameResources();
// Remakes the back buffer and everything that follows the window's size. An empty size (0 in
// either direction) changes nothing.
int32_t resizeRenderer(uint32_t width, uint32_t height);
// The GPU part of teardown: the World, the effects, the frame resources, then the device.
void releaseGpuResources();

}  // namespace glowmere
