#pragma once

#include <cstdint>

#include "gpu/gpu_mesh.h"
#include "gpu/render_target.h"
#include "gpu/sprite_set.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/states.h"

namespace glowmere {

// The GPU objects every frame shares, beyond any node or view. They are made, resized and released
// by the renderer's set-up (render/renderer_setup.h); every pointer is null until made and after
// release.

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

}  // namespace glowmere
