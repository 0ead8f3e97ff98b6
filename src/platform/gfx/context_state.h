#pragma once

#include <epoxy/gl.h>

#include <cstdint>

#include "platform/gfx/device_context.h"
#include "platform/gfx/gl_objects.h"

namespace glowmere::gfx {

// What has changed on the context since the last draw.
enum DirtyFlag : uint32_t {
  dirtyProgram = 1u << 0,
  dirtyFramebuffer = 1u << 1,
  dirtyViewports = 1u << 2,
  dirtyRasterizer = 1u << 3,
  dirtyBlend = 1u << 4,
  dirtyDepthStencil = 1u << 5,
  dirtyInputAssembly = 1u << 6,
  dirtyConstantBuffers = 1u << 7,
  dirtyTextures = 1u << 8,
  dirtyAll = 0x1FF,
};

struct StageBindings {
  GlBuffer* constantBuffers[constantBufferSlotCount] = {};
  GlShaderResourceView* views[shaderResourceSlotCount] = {};
  GlSamplerState* samplers[samplerSlotCount] = {};
  // One bit per slot. Every slot starts dirty, so that the first draw binds the zero buffer to the
  // empty ones.
  uint32_t dirtyConstantBuffers = (1u << constantBufferSlotCount) - 1;
};

// The shadow copy of everything set on the immediate context.
struct ContextState {
  StageBindings stages[shaderStageCount];
  GlVertexShader* vertexShader = nullptr;
  GlGeometryShader* geometryShader = nullptr;
  GlPixelShader* pixelShader = nullptr;

  GlInputLayout* inputLayout = nullptr;
  PrimitiveTopology topology = PrimitiveTopology::Undefined;
  GlBuffer* vertexBuffers[vertexBufferSlotCount] = {};
  uint32_t strides[vertexBufferSlotCount] = {};
  uint32_t offsets[vertexBufferSlotCount] = {};
  GlBuffer* indexBuffer = nullptr;
  Format indexFormat = Format::R16_UINT;
  uint32_t indexOffset = 0;

  Viewport viewports[viewportSlotCount];
  uint32_t viewportCount = 0;
  GlRasterizerState* rasterizer = nullptr;

  GlRenderTargetView* renderTargets[maxRenderTargets] = {};
  GlDepthStencilView* depthView = nullptr;
  GlBlendState* blend = nullptr;
  float blendFactor[4] = {1, 1, 1, 1};
  uint32_t sampleMask = 0xFFFFFFFFu;
  GlDepthStencilState* depthStencil = nullptr;
  uint32_t stencilRef = 0;

  uint32_t dirty = dirtyAll;
  // Resolved at the last draw.
  GLuint program = 0;
  bool framebufferUsable = false;
};

}  // namespace glowmere::gfx
