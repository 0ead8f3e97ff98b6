/*
 * Records the immediate context's pipeline bindings in a ContextState shadow and raises dirty
 * flags only when a binding actually changes, so later draws re-apply only the groups that
 * changed. Clears, uploads and mip generation do not wait for a draw: each makes the device's GL
 * context current and calls GL at once. The constructor registers the shadow as the core's
 * context, which lets the core's forget routines mark it dirty when they drop cached framebuffers
 * or programs. The destructor unregisters it. The per-stage setters share three helpers that clip
 * each range to the slot count and treat a null array as unbinding.
 */
#include "platform/gfx/device_context.h"

#include <cmath>
#include <cstring>

#include "platform/gfx/context_state.h"
#include "platform/gfx/device_core.h"
#include "platform/gfx/gl_format.h"
#include "platform/gfx/gl_objects.h"

namespace glowmere::gfx {

namespace {

// Indices into state.stages, so the vs/gs/ps setters can share one helper per binding kind.
constexpr uint32_t vertexStage = static_cast<uint32_t>(ShaderStage::Vertex);
constexpr uint32_t geometryStage = static_cast<uint32_t>(ShaderStage::Geometry);
constexpr uint32_t pixelStage = static_cast<uint32_t>(ShaderStage::Pixel);

// Slots at or past constantBufferSlotCount are skipped silently. For example, start 12 with count
// 4 writes only slots 12 and 13 and sets bits 1<<12 and 1<<13. The per-slot mask lets a draw
// rebind only the changed slots, and 14 slots fit in the 32-bit mask.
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

// Unlike constant buffers, views keep no per-slot mask: any changed slot raises the whole
// dirtyTextures group.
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

// Samplers share the dirtyTextures flag with views, so changing either one re-applies the texture
// bindings together.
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

// The sRGB encoding curve, with inputs clamped to 0..1. For example, 0.5 becomes 1.055 *
// 0.5^(1/2.4) - 0.055 ≈ 0.735, and 0.002 stays on the linear part as 0.002 * 12.92 ≈ 0.0258.
float linearToSrgb(float value) {
  if (value <= 0.0f) return 0.0f;
  if (value >= 1.0f) return 1.0f;
  return value <= 0.0031308f ? value * 12.92f : 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
}

// Fills the slices a view covers with one value.
void clearViewTarget(const GlViewTarget& gl, GLenum format, GLenum type, const void* value) {
  // A layer of 0 or more means the view covers a single slice. For example, layer 3 clears z 3
  // with depth 1, while layer -1 on a 6-deep target clears z 0 through 5.
  const GLint z = gl.layer >= 0 ? gl.layer : 0;
  const auto depth = static_cast<GLsizei>(gl.layer >= 0 ? 1 : gl.depth);
  glClearTexSubImage(gl.name, gl.level, 0, 0, z, static_cast<GLsizei>(gl.width), static_cast<GLsizei>(gl.height),
                     depth, format, type, value);
}

}  // namespace

// Takes a reference on the core, which the destructor gives back, and makes this shadow the core's
// registered context. clearState then brings every binding to its reset value.
DeviceContext::DeviceContext(DeviceCore* core) : deviceCore(core), shadow(new ContextState) {
  core->addRef();
  core->context = shadow;
  clearState();
}

DeviceContext::~DeviceContext() {
  // Another context created later on the same core overwrites core->context, so the pointer is
  // cleared only if it is still ours. The core is released last because release may delete it.
  if (deviceCore->context == shadow) deviceCore->context = nullptr;
  delete shadow;
  deviceCore->release();
}

// Resets every binding, marking dirty only what was not already reset: the passes of a frame
// begin with clearState, and a draw then re-applies only the state that differs.
void DeviceContext::clearState() {
  // Flags are gathered in a local variable and stored once at the end. The lambda writes a field
  // and raises its flag only when the value differs, so a second clearState in a row marks
  // nothing.
  ContextState& state = *shadow;
  uint32_t dirty = state.dirty;
  auto clear = [&dirty](auto& field, const auto& value, uint32_t flag) {
    if (!(field == value)) {
      field = value;
      dirty |= flag;
    }
  };
  for (StageBindings& bindings : state.stages) {
    // Constant buffers are handled outside the lambda because they also need their per-slot bit.
    for (uint32_t slot = 0; slot < constantBufferSlotCount; ++slot) {
      if (bindings.constantBuffers[slot] != nullptr) {
        bindings.constantBuffers[slot] = nullptr;
        bindings.dirtyConstantBuffers |= 1u << slot;
        dirty |= dirtyConstantBuffers;
      }
    }
    for (auto*& view : bindings.views) clear(view, nullptr, dirtyTextures);
    for (auto*& sampler : bindings.samplers) clear(sampler, nullptr, dirtyTextures);
  }
  clear(state.vertexShader, nullptr, dirtyProgram);
  clear(state.geometryShader, nullptr, dirtyProgram);
  clear(state.pixelShader, nullptr, dirtyProgram);
  clear(state.inputLayout, nullptr, dirtyInputAssembly);
  // Topology, index format, index offset and sample mask are reset without any flag, as their
  // setters also raise none.
  state.topology = PrimitiveTopology::Undefined;
  for (uint32_t slot = 0; slot < vertexBufferSlotCount; ++slot) {
    clear(state.vertexBuffers[slot], nullptr, dirtyInputAssembly);
    clear(state.strides[slot], 0u, dirtyInputAssembly);
    clear(state.offsets[slot], 0u, dirtyInputAssembly);
  }
  clear(state.indexBuffer, nullptr, dirtyInputAssembly);
  state.indexFormat = Format::R16_UINT;
  state.indexOffset = 0;
  clear(state.viewportCount, 0u, dirtyViewports);
  clear(state.rasterizer, nullptr, dirtyRasterizer);
  // Unbinding a target also raises dirtyTextures, matching omSetRenderTargets.
  for (auto*& target : state.renderTargets) clear(target, nullptr, dirtyFramebuffer | dirtyTextures);
  clear(state.depthView, nullptr, dirtyFramebuffer | dirtyTextures);
  clear(state.blend, nullptr, dirtyBlend);
  // The reset factor (1, 1, 1, 1) is the same value omSetBlendState uses for a null factor.
  for (int i = 0; i < 4; ++i) clear(state.blendFactor[i], 1.0f, dirtyBlend);
  state.sampleMask = 0xFFFFFFFFu;
  clear(state.depthStencil, nullptr, dirtyDepthStencil);
  clear(state.stencilRef, 0u, dirtyDepthStencil);
  state.dirty = dirty;
}

void DeviceContext::iaSetInputLayout(InputLayout* layout) {
  auto* gl = static_cast<GlInputLayout*>(layout);
  if (shadow->inputLayout != gl) {
    shadow->inputLayout = gl;
    shadow->dirty |= dirtyInputAssembly;
  }
}

// Raises no dirty flag, unlike every other setter.
void DeviceContext::iaSetPrimitiveTopology(PrimitiveTopology topology) { shadow->topology = topology; }

void DeviceContext::iaSetVertexBuffers(uint32_t startSlot, uint32_t count, Buffer* const* buffers,
                                       const uint32_t* strides, const uint32_t* offsets) {
  // Slots past vertexBufferSlotCount are ignored. A null buffer array unbinds, and null stride or
  // offset arrays give 0. A slot counts as changed if any of its buffer, stride or offset differs.
  for (uint32_t i = 0; i < count && startSlot + i < vertexBufferSlotCount; ++i) {
    const uint32_t slot = startSlot + i;
    auto* buffer = static_cast<GlBuffer*>(buffers != nullptr ? buffers[i] : nullptr);
    const uint32_t stride = strides != nullptr ? strides[i] : 0;
    const uint32_t offset = offsets != nullptr ? offsets[i] : 0;
    if (shadow->vertexBuffers[slot] == buffer && shadow->strides[slot] == stride && shadow->offsets[slot] == offset) {
      continue;
    }
    shadow->vertexBuffers[slot] = buffer;
    shadow->strides[slot] = stride;
    shadow->offsets[slot] = offset;
    shadow->dirty |= dirtyInputAssembly;
  }
}

// The format and offset are read by each indexed draw; only the buffer goes into the vertex array.
void DeviceContext::iaSetIndexBuffer(Buffer* buffer, Format format, uint32_t offset) {
  // Stored even when the buffer is unchanged, and never marked dirty.
  shadow->indexFormat = format;
  shadow->indexOffset = offset;
  auto* gl = static_cast<GlBuffer*>(buffer);
  if (shadow->indexBuffer != gl) {
    shadow->indexBuffer = gl;
    shadow->dirty |= dirtyInputAssembly;
  }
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

// The count is clamped to 16, and viewports must hold at least count entries. The comparison is
// bytewise, so 0.0 against -0.0 counts as a change. Lowering the count marks dirty through the
// count check, while slots past the new count keep their old contents.
void DeviceContext::rsSetViewports(uint32_t count, const Viewport* viewports) {
  if (count > viewportSlotCount) count = viewportSlotCount;
  bool same = shadow->viewportCount == count;
  for (uint32_t i = 0; i < count; ++i) {
    same = same && std::memcmp(&shadow->viewports[i], &viewports[i], sizeof(Viewport)) == 0;
    shadow->viewports[i] = viewports[i];
  }
  shadow->viewportCount = count;
  if (!same) shadow->dirty |= dirtyViewports;
}

void DeviceContext::rsSetState(RasterizerState* state) {
  auto* gl = static_cast<GlRasterizerState*>(state);
  if (shadow->rasterizer != gl) {
    shadow->rasterizer = gl;
    shadow->dirty |= dirtyRasterizer;
  }
}

// Every one of the maxRenderTargets slots is written, so slots at or past count, or all slots when
// views is null, become empty. The depth view is compared before it is overwritten.
void DeviceContext::omSetRenderTargets(uint32_t count, RenderTargetView* const* views, DepthStencilView* depthView) {
  bool changed = shadow->depthView != depthView;
  for (uint32_t i = 0; i < maxRenderTargets; ++i) {
    auto* view = i < count && views != nullptr ? static_cast<GlRenderTargetView*>(views[i]) : nullptr;
    changed = changed || shadow->renderTargets[i] != view;
    shadow->renderTargets[i] = view;
  }
  shadow->depthView = static_cast<GlDepthStencilView*>(depthView);
  // The textures are checked again: a view being drawn into is not read at the same time.
  if (changed) shadow->dirty |= dirtyFramebuffer | dirtyTextures;
}

// Only the state and the factor decide whether dirtyBlend is raised. The sample mask is stored
// without raising it.
void DeviceContext::omSetBlendState(BlendState* state, const float* blendFactor, uint32_t sampleMask) {
  auto* gl = static_cast<GlBlendState*>(state);
  bool changed = shadow->blend != gl;
  shadow->blend = gl;
  for (int i = 0; i < 4; ++i) {
    const float factor = blendFactor != nullptr ? blendFactor[i] : 1.0f;
    changed = changed || shadow->blendFactor[i] != factor;
    shadow->blendFactor[i] = factor;
  }
  shadow->sampleMask = sampleMask;
  if (changed) shadow->dirty |= dirtyBlend;
}

void DeviceContext::omSetDepthStencilState(DepthStencilState* state, uint32_t stencilRef) {
  auto* gl = static_cast<GlDepthStencilState*>(state);
  // A call that repeats both the state and the reference value marks nothing.
  if (shadow->depthStencil == gl && shadow->stencilRef == stencilRef) return;
  shadow->depthStencil = gl;
  shadow->stencilRef = stencilRef;
  shadow->dirty |= dirtyDepthStencil;
}

void DeviceContext::clearRenderTargetView(RenderTargetView* view, const float color[4]) {
  if (view == nullptr) return;
  // The clear runs immediately, outside the deferred draw state, so the context must be current
  // first.
  deviceCore->ensureCurrent();
  auto* gl = static_cast<GlRenderTargetView*>(view);
  const GlFormat& format = glFormat(gl->desc().format);
  float value[4] = {color[0], color[1], color[2], color[3]};
  // Clear values are linear; an sRGB target stores them encoded.
  if (format.srgb) {
    // Alpha is not encoded: only the first three channels go through the curve. For example, red
    // 0.5 on an sRGB target is written as about 0.735.
    for (int i = 0; i < 3; ++i) value[i] = linearToSrgb(value[i]);
  }
  if (format.integer) {
    // Integer targets receive the floats truncated toward zero, so 3.7 becomes 3.
    const GLuint integer[4] = {static_cast<GLuint>(value[0]), static_cast<GLuint>(value[1]),
                               static_cast<GLuint>(value[2]), static_cast<GLuint>(value[3])};
    clearViewTarget(gl->gl, GL_RGBA_INTEGER, GL_UNSIGNED_INT, integer);
  } else {
    clearViewTarget(gl->gl, GL_RGBA, GL_FLOAT, value);
  }
}

void DeviceContext::clearDepthStencilView(DepthStencilView* view, uint32_t clearFlags, float depth, uint8_t) {
  // The stencil argument is ignored, and flags without clearDepth, such as clearStencil alone, do
  // nothing.
  if (view == nullptr || (clearFlags & clearDepth) == 0) return;
  deviceCore->ensureCurrent();
  // The depth formats of the layer have no stencil bits, so only the depth is cleared.
  clearViewTarget(static_cast<GlDepthStencilView*>(view)->gl, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
}

void DeviceContext::updateSubresource(Resource* resource, uint32_t subresource, const void* data, uint32_t rowPitch,
                                      uint32_t) {
  // Buffers ignore subresource and rowPitch and read byteWidth bytes from data, so data must be at
  // least that long.
  if (resource == nullptr || data == nullptr) return;
  deviceCore->ensureCurrent();
  if (resource->kind() == ResourceKind::Buffer) {
    auto* buffer = static_cast<GlBuffer*>(resource);
    const uint32_t size = buffer->desc().byteWidth;
    // A constant buffer given the contents it already has (a view's or a pass's constants written
    // again with the same values) is left as it is: the driver then has nothing to revalidate.
    if (buffer->contents != nullptr) {
      // Only buffers that keep a CPU copy can skip an upload, and only once contentsKnown is set.
      // Buffers without a copy are uploaded every time.
      if (buffer->contentsKnown && std::memcmp(buffer->contents.get(), data, size) == 0) return;
      std::memcpy(buffer->contents.get(), data, size);
      buffer->contentsKnown = true;
    }
    glNamedBufferSubData(buffer->name, 0, size, data);
    return;
  }
  if (resource->kind() == ResourceKind::Texture2D) {
    auto* texture = static_cast<GlTexture2D*>(resource);
    const Texture2DDesc& desc = texture->desc();
    // Subresource index = slice * mipLevels + level. For example, with 10 levels, subresource 23
    // is level 3 of slice 2. A slice past arraySize is ignored.
    const uint32_t level = subresource % desc.mipLevels;
    const uint32_t slice = subresource / desc.mipLevels;
    if (slice >= desc.arraySize) return;
    const GlFormat& format = glFormat(desc.format);
    // Each level halves the size, with a floor of 1. For example, width 100 at level 3 gives 12,
    // and width 4 at level 5 gives 0, which is raised to 1.
    const uint32_t width = desc.width >> level > 0 ? desc.width >> level : 1;
    const uint32_t height = desc.height >> level > 0 ? desc.height >> level : 1;
    // GL takes the row length in pixels, so the byte pitch is divided by format.size. For example,
    // 1024 bytes at size 4 gives 256. It is reset to 0 below so later uploads read tightly packed
    // rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowPitch != 0 ? static_cast<GLint>(rowPitch / format.size) : 0);
    if (texture->target == GL_TEXTURE_2D) {
      glTextureSubImage2D(texture->name, static_cast<GLint>(level), 0, 0, static_cast<GLsizei>(width),
                          static_cast<GLsizei>(height), format.pixelFormat, format.pixelType, data);
    } else {
      // Non-2D targets are written one layer at a time, at z = slice with depth 1.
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
  // Runs immediately on the view's texture name, regardless of any bindings.
  glGenerateTextureMipmap(static_cast<GlShaderResourceView*>(view)->gl.name);
}

}  // namespace glowmere::gfx
