#pragma once

#include <cstdint>

#include "platform/gfx/device.h"
#include "platform/gfx/format.h"
#include "platform/gfx/resources.h"
#include "platform/gfx/views.h"

namespace glowmere {

// One texture and the views made of it. Every pointer holds one reference that the record owns.
struct RenderTarget {
  gfx::Resource* texture = nullptr;  // null for a texture loaded from a file
  gfx::ShaderResourceView* shaderView = nullptr;
  gfx::RenderTargetView* targetView = nullptr;
  gfx::DepthStencilView* depthView = nullptr;
  // Made with a full mip chain (RT_MIPMAPPED, implied by RT_CUBE): the frame refreshes the chain
  // of such a colour target with generateMips after drawing into it.
  bool hasMips = false;
};

// Creation flags of createRenderTarget.
enum RenderTargetFlag : uint32_t {
  RT_SHADER_RESOURCE = 1,  // readable by shaders: shaderView
  RT_RENDER_TARGET = 2,    // drawable: targetView (ignored with RT_DEPTH)
  RT_DEPTH = 4,            // a depth buffer: depthView (D32_FLOAT), shaderView reads R32_FLOAT
  RT_MIPMAPPED = 16,       // full mip chain (generated only with RT_SHADER_RESOURCE and RT_RENDER_TARGET)
  RT_CUBE = 64,            // six faces; implies RT_MIPMAPPED; the target view covers all six
};

// A new 2D or cube texture on `device` with the views the flags ask for. The record is returned
// also when a step failed, holding what was made; result (may be null) receives the outcome.
RenderTarget* createRenderTarget(gfx::Device& device, uint32_t flags, uint32_t width, uint32_t height,
                                 gfx::Format format, int32_t* result);
// The bytes of the texture createRenderTarget makes with these arguments (every face and mip level
// it has), without a device: what a scene's views ask of the device's memory.
uint64_t renderTargetBytes(uint32_t flags, uint32_t width, uint32_t height, gfx::Format format);
// The bytes of an image of that size loaded with loadTexture: four bytes a pixel, full mip chain.
uint64_t loadedTextureBytes(uint32_t width, uint32_t height);

// A 3D R32G32B32A32_FLOAT texture with a shader view and a render-target view of all its slices.
RenderTarget* createVolumeTarget(gfx::Device& device, uint32_t width, uint32_t height, uint32_t depth, int32_t* result);
// An image file as a shader input: only shaderView is set. A missing or unreadable file leaves it
// null and reports a negative result.
RenderTarget* loadTexture(gfx::Device& device, const char* path, int32_t* result);

// Releases the views and the texture (each only when set) and empties the record, which stays.
void releaseRenderTarget(RenderTarget* target);
// releaseRenderTarget, then frees the record. Both accept null.
void destroyRenderTarget(RenderTarget* target);

}  // namespace glowmere
