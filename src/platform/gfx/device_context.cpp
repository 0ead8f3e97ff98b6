#include "platform/gfx/device_context.h"

#include <cmath>
#include <cstring>

#include "platform/gfx/context_state.h"
#include "platform/gfx/device_core.h"
#include "platform/gfx/gl_format.h"
#include "platform/gfx/gl_objects.h"

namespace glowmere::gfx {

namespace {

constexpr uint32_t vertexStage = static_cast<uint32_t>(ShaderStage::Vertex);
constexpr uint32_t geometryStage = static_cast<uint32_t>(ShaderStage::Geometry);
constexpr uint32_t pixelStage = static_cast<uint32_t>(ShaderStage::Pixel);

void setConstantBuffers(ContextState& state, uint32_t stage, uint32_t start, uint32_t count, Buffer* const* buffers) {
  StageBindings& bindings = state.stages[stage];
  for (uint32_t i = 0; i < count && start + i < constantBufferSlotCount; ++i) {
    auto* buffer = static_cast<GlBuffer*>(buffers != nullptr ? buffers[i] : nullptr);
    if (bindings.constantBuffers[start + i] != buffer) {
      bindings.constantBuffers[start + i] = buffer;
      bindings.dirtyConstantBuffers |= 1u << (start + i);
      state.dirty |= dirtyConstantBuffers;
    }
  }
}

void setShaderResources(ContextState& state, uint32_t stage, uint32_t start, uint32_t count,
                        ShaderResourceView* const* views) {
  StageBindings& bindings = state.stages[stage];
  for (uint32_t i = 0; i < count && start + i < shaderResourceSlotCount; ++i) {
    auto* view = static_cast<GlShaderResourceView*>(views != nullptr ? views[i] : nullptr);
    if (bindings.views[start + i] != view) {
      bindings.views[start + i] = view;
      state.dirty |= dirtyTextures;
    }
  }
}

void setSamplers(ContextState& state, uint32_t stage, uint32_t start, uint32_t count, SamplerState* const* samplers) {
  StageBindings& bindings = state.stages[stage];
  for (uint32_t i = 0; i < count && start + i < samplerSlotCount; ++i) {
    auto* sampler = static_cast<GlSamplerState*>(samplers != nullptr ? samplers[i] : nullptr);
    if (bindings.samplers[start + i] != sampler) {
      bindings.samplers[start + i] = sampler;
      state.dirty |= dirtyTextures;
    }
  }
}

float linearToSrgb(float value) {
  if (value <= 0.0f) return 0.0f;
  if (value >= 1.0f) return 1.0f;
  return value <= 0.0031308f ? value * 12.92f : 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
}

// Fills the slices a view covers with one value.
void clearViewTarget(const GlViewTarget& gl, GLenum format, GLenum type, const void* value) {
  const GLint z = gl.layer >= 0 ? gl.layer : 0;
  const auto depth = static_cast<GLsizei>(gl.layer >= 0 ? 1 : gl.depth);
  glClearTexSubImage(gl.name, gl.level, 0, 0, z, static_cast<GLsizei>(gl.width), static_cast<GLsizei>(gl.height),
                     depth, format, type, value);
}

}  // namespace

DeviceContext::DeviceContext(DeviceCore* core) : deviceCore(core), shadow(new ContextState) {
  core->addRef();
  core->context = shadow;
  clearState();
}

DeviceContext::~DeviceContext() {
  if (deviceCore->context == shadow) deviceCore->context = nullptr;
  delete shadow;
  deviceCore->release();
}

void DeviceContext::clearState() {
  *shadow = ContextState{};
  for (StageBindings& stage : shadow->stages) stage.dirtyConstantBuffers = (1u << constantBufferSlotCount) - 1;
}

void DeviceContext::iaSetInputLayout(InputLayout* layout) {
  auto* gl = static_cast<GlInputLayout*>(layout);
  if (shadow->inputLayout != gl) {
    shadow->inputLayout = gl;
    shadow->dirty |= dirtyInputAssembly;
  }
}

void DeviceContext::iaSetPrimitiveTopology(PrimitiveTopology topology) { shadow->topology = topology; }

void DeviceContext::iaSetVertexBuffers(uint32_t startSlot, uint32_t count, Buffer* const* buffers,
                                       const uint32_t* strides, const uint32_t* offsets) {
  for (uint32_t i = 0; i < count && startSlot + i < vertexBufferSlotCount; ++i) {
    const uint32_t slot = startSlot + i;
    shadow->vertexBuffers[slot] = static_cast<GlBuffer*>(buffers != nullptr ? buffers[i] : nullptr);
    shadow->strides[slot] = strides != nullptr ? strides[i] : 0;
    shadow->offsets[slot] = offsets != nullptr ? offsets[i] : 0;
  }
  shadow->dirty |= dirtyInputAssembly;
}

void DeviceContext::iaSetIndexBuffer(Buffer* buffer, Format format, uint32_t offset) {
  shadow->indexBuffer = static_cast<GlBuffer*>(buffer);
  shadow->indexFormat = format;
  shadow->indexOffset = offset;
  shadow->dirty |= dirtyInputAssembly;
}

void DeviceContext::vsSetShader(VertexShader* shader) {
  auto* gl = static_cast<GlVertexShader*>(shader);
  if (shadow->vertexShader != gl) {
    shadow->vertexShader = gl;
    shadow->dirty |= dirtyProgram;
  }
}

void DeviceContext::gsSetShader(GeometryShader* shader) {
  auto* gl = static_cast<GlGeometryShader*>(shader);
  if (shadow->geometryShader != gl) {
    shadow->geometryShader = gl;
    shadow->dirty |= dirtyProgram;
  }
}

void DeviceContext::psSetShader(PixelShader* shader) {
  auto* gl = static_cast<GlPixelShader*>(shader);
  if (shadow->pixelShader != gl) {
    shadow->pixelShader = gl;
    shadow->dirty |= dirtyProgram;
  }
}

void DeviceContext::vsSetConstantBuffers(uint32_t start, uint32_t count, Buffer* const* buffers) {
  setConstantBuffers(*shadow, vertexStage, start, count, buffers);
}
void DeviceContext::gsSetConstantBuffers(uint32_t start, uint32_t count, Buffer* const* buffers) {
  setConstantBuffers(*shadow, geometryStage, start, count, buffers);
}
void DeviceContext::psSetConstantBuffers(uint32_t start, uint32_t count, Buffer* const* buffers) {
  setConstantBuffers(*shadow, pixelStage, start, count, buffers);
}
void DeviceContext::vsSetShaderResources(uint32_t start, uint32_t count, ShaderResourceView* const* views) {
  setShaderResources(*shadow, vertexStage, start, count, views);
}
void DeviceContext::gsSetShaderResources(uint32_t start, uint32_t count, ShaderResourceView* const* views) {
  setShaderResources(*shadow, geometryStage, start, count, views);
}
void DeviceContext::psSetShaderResources(uint32_t start, uint32_t count, ShaderResourceView* const* views) {
  setShaderResources(*shadow, pixelStage, start, count, views);
}
void DeviceContext::vsSetSamplers(uint32_t start, uint32_t count, SamplerState* const* samplers) {
  setSamplers(*shadow, vertexStage, start, count, samplers);
}
void DeviceContext::gsSetSamplers(uint32_t start, uint32_t count, SamplerState* const* samplers) {
  setSamplers(*shadow, geometryStage, start, count, samplers);
}
void DeviceContext::psSetSamplers(uint32_t start, uint32_t count, SamplerState* const* samplers) {
  setSamplers(*shadow, pixelStage, start, count, samplers);
}

void DeviceContext::rsSetViewports(uint32_t count, const Viewport* viewports) {
  if (count > viewportSlotCount) count = viewportSlotCount;
  for (uint32_t i = 0; i < count; ++i) shadow->viewports[i] = viewports[i];
  shadow->viewportCount = count;
  shadow->dirty |= dirtyViewports;
}

void DeviceContext::rsSetState(RasterizerState* state) {
  auto* gl = static_cast<GlRasterizerState*>(state);
  if (shadow->rasterizer != gl) {
    shadow->rasterizer = gl;
    shadow->dirty |= dirtyRasterizer;
  }
}

void DeviceContext::omSetRenderTargets(uint32_t count, RenderTargetView* const* views, DepthStencilView* depthView) {
  for (uint32_t i = 0; i < maxRenderTargets; ++i) {
    shadow->renderTargets[i] = i < count && views != nullptr ? static_cast<GlRenderTargetView*>(views[i]) : nullptr;
  }
  shadow->depthView = static_cast<GlDepthStencilView*>(depthView);
  // The textures are checked again: a view being drawn into is not read at the same time.
  shadow->dirty |= dirtyFramebuffer | dirtyTextures;
}

void DeviceContext::omSetBlendState(BlendState* state, const float* blendFactor, uint32_t sampleMask) {
  shadow->blend = static_cast<GlBlendState*>(state);
  for (int i = 0; i < 4; ++i) shadow->blendFactor[i] = blendFactor != nullptr ? blendFactor[i] : 1.0f;
  shadow->sampleMask = sampleMask;
  shadow->dirty |= dirtyBlend;
}

void DeviceContext::omSetDepthStencilState(DepthStencilState* state, uint32_t stencilRef) {
  shadow->depthStencil = static_cast<GlDepthStencilState*>(state);
  shadow->stencilRef = stencilRef;
  shadow->dirty |= dirtyDepthStencil;
}

void DeviceContext::clearRenderTargetView(RenderTargetView* view, const float color[4]) {
  if (view == nullptr) return;
  deviceCore->ensureCurrent();
  auto* gl = static_cast<GlRenderTargetView*>(view);
  const GlFormat& format = glFormat(gl->desc().format);
  float value[4] = {color[0], color[1], color[2], color[3]};
  // Clear values are linear; an sRGB target stores them encoded.
  if (format.srgb) {
    for (int i = 0; i < 3; ++i) value[i] = linearToSrgb(value[i]);
  }
  if (format.integer) {
    const GLuint integer[4] = {static_cast<GLuint>(value[0]), static_cast<GLuint>(value[1]),
                               static_cast<GLuint>(value[2]), static_cast<GLuint>(value[3])};
    clearViewTarget(gl->gl, GL_RGBA_INTEGER, GL_UNSIGNED_INT, integer);
  } else {
    clearViewTarget(gl->gl, GL_RGBA, GL_FLOAT, value);
  }
}

void DeviceContext::clearDepthStencilView(DepthStencilView* view, uint32_t clearFlags, float depth, uint8_t) {
  if (view == nullptr || (clearFlags & clearDepth) == 0) return;
  deviceCore->ensureCurrent();
  // The depth formats of the layer have no stencil bits, so only the depth is cleared.
  clearViewTarget(static_cast<GlDepthStencilView*>(view)->gl, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
}

void DeviceContext::updateSubresource(Resource* resource, uint32_t subresource, const void* data, uint32_t rowPitch,
                                      uint32_t) {
  if (resource == nullptr || data == nullptr) return;
  deviceCore->ensureCurrent();
  if (resource->kind() == ResourceKind::Buffer) {
    auto* buffer = static_cast<GlBuffer*>(resource);
    glNamedBufferSubData(buffer->name, 0, buffer->desc().byteWidth, data);
    return;
  }
  if (resource->kind() == ResourceKind::Texture2D) {
    auto* texture = static_cast<GlTexture2D*>(resource);
    const Texture2DDesc& desc = texture->desc();
    const uint32_t level = subresource % desc.mipLevels;
    const uint32_t slice = subresource / desc.mipLevels;
    if (slice >= desc.arraySize) return;
    const GlFormat& format = glFormat(desc.format);
    const uint32_t width = desc.width >> level > 0 ? desc.width >> level : 1;
    const uint32_t height = desc.height >> level > 0 ? desc.height >> level : 1;
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowPitch != 0 ? static_cast<GLint>(rowPitch / format.size) : 0);
    if (texture->target == GL_TEXTURE_2D) {
      glTextureSubImage2D(texture->name, static_cast<GLint>(level), 0, 0, static_cast<GLsizei>(width),
                          static_cast<GLsizei>(height), format.pixelFormat, format.pixelType, data);
    } else {
      glTextureSubImage3D(texture->name, static_cast<GLint>(level), 0, 0, static_cast<GLint>(slice),
                          static_cast<GLsizei>(width), static_cast<GLsizei>(height), 1, format.pixelFormat,
                          format.pixelType, data);
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  }
}

void DeviceContext::generateMips(ShaderResourceView* view) {
  if (view == nullptr) return;
  deviceCore->ensureCurrent();
  glGenerateTextureMipmap(static_cast<GlShaderResourceView*>(view)->gl.name);
}

}  // namespace glowmere::gfx
