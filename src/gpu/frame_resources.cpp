/*
 * Defines namespace-level pointers named like the members of FrameResources, plus halfWidth and
 * halfHeight. Every one starts null or 0.
 */
#include "gpu/frame_resources.h"

namespace glowmere {

uint32_t halfWidth = 0;
uint32_t halfHeight = 0;
RenderTarget* glowTarget = nullptr;
RenderTarget* glowScratchTarget = nullptr;
RenderTarget* reduceTarget1 = nullptr;
RenderTarget* reduceTarget2 = nullptr;
RenderTarget* ambientGlowTarget = nullptr;
gfx::Viewport* halfViewport = nullptr;
RenderTarget* flareTarget = nullptr;
gfx::Viewport* fullViewport = nullptr;
RenderTarget* gaussKernelTexture = nullptr;
RenderTarget* waterNormalTexture = nullptr;
RenderTarget* waterDistortionTexture = nullptr;
RenderTarget* whiteTexture = nullptr;
gfx::SamplerState* linearWrapSampler = nullptr;
gfx::SamplerState* pointClampSampler = nullptr;
gfx::SamplerState* linearBorderSampler = nullptr;
gfx::BlendState* opaqueBlend = nullptr;
gfx::BlendState* additiveBlend = nullptr;
gfx::BlendState* alphaBlend = nullptr;
GpuMesh* quadMesh = nullptr;
GpuMesh* cubeFaceMesh = nullptr;
SpriteSet* haloSprites = nullptr;
SpriteSet* bloomSprites = nullptr;
SpriteSet* sunSprites = nullptr;

}  // namespace glowmere
