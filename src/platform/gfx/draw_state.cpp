// Draw-time resolution: everything set on the context since the last draw is sent to GL here,
// and only what differs from what GL already has.
#include <cstring>

#include "platform/gfx/context_state.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/device_core.h"
#include "platform/gfx/gl_objects.h"

namespace glowmere::gfx {

namespace {

// Used when no state object is bound, so a null slot means the default-constructed GL terms.
const GlRaster defaultRaster{};
const GlBlend defaultBlend{};
const GlDepthStencil defaultDepthStencil{};

// Undefined maps to GL_NONE, but prepareDraw rejects that topology before any draw call is made.
GLenum drawMode(PrimitiveTopology topology) {
  switch (topology) {
    case PrimitiveTopology::PointList: return GL_POINTS;
    case PrimitiveTopology::LineList: return GL_LINES;
    case PrimitiveTopology::LineStrip: return GL_LINE_STRIP;
    case PrimitiveTopology::TriangleList: return GL_TRIANGLES;
    case PrimitiveTopology::TriangleStrip: return GL_TRIANGLE_STRIP;
    case PrimitiveTopology::Undefined: break;
  }
  return GL_NONE;
}

void enable(GLenum capability, bool on) {
  if (on) {
    glEnable(capability);
  } else {
    glDisable(capability);
  }
}

void applyRaster(DeviceCore& core, const GlRaster& want) {
  GlRaster& have = core.gl.raster;
  if (have.cull != want.cull) enable(GL_CULL_FACE, want.cull);
  if (have.cullFace != want.cullFace) glCullFace(want.cullFace);
  if (have.frontFace != want.frontFace) glFrontFace(want.frontFace);
  if (have.polygonMode != want.polygonMode) glPolygonMode(GL_FRONT_AND_BACK, want.polygonMode);
  if (have.offset != want.offset) {
    enable(GL_POLYGON_OFFSET_FILL, want.offset);
    enable(GL_POLYGON_OFFSET_LINE, want.offset);
  }
  // The offset values in GL stay as last set while the offset is off.
  const float factor = have.offsetFactor, units = have.offsetUnits, clamp = have.offsetClamp;
  const bool valuesDiffer = factor != want.offsetFactor || units != want.offsetUnits || clamp != want.offsetClamp;
  if (have.depthClamp != want.depthClamp) enable(GL_DEPTH_CLAMP, want.depthClamp);
  // The whole record is copied, then the recorded offset values are put back when none were sent,
  // so the record matches GL. For example, offset off with factor 2 wanted leaves the record at 0;
  // a later draw turning the offset on with factor 2 then sees a difference and sends it.
  have = want;
  if (!want.offset || !valuesDiffer) {
    have.offsetFactor = factor;
    have.offsetUnits = units;
    have.offsetClamp = clamp;
    return;
  }
  // Without the clamp extension only factor and units reach GL.
  if (core.hasPolygonOffsetClamp) {
    glPolygonOffsetClamp(want.offsetFactor, want.offsetUnits, want.offsetClamp);
  } else {
    glPolygonOffset(want.offsetFactor, want.offsetUnits);
  }
}

void applyBlend(DeviceCore& core, const GlBlend& want, const float* factor) {
  GlBlend& have = core.gl.blend;
  if (have.alphaToCoverage != want.alphaToCoverage) enable(GL_SAMPLE_ALPHA_TO_COVERAGE, want.alphaToCoverage);
  for (GLuint i = 0; i < maxRenderTargets; ++i) {
    const GlBlendTarget& w = want.targets[i];
    GlBlendTarget& h = have.targets[i];
    // Identical targets are skipped whole; otherwise enable and mask are sent and recorded even
    // while blending is off.
    if (w == h) continue;
    if (w.enable != h.enable) {
      if (w.enable) {
        glEnablei(GL_BLEND, i);
      } else {
        glDisablei(GL_BLEND, i);
      }
    }
    if (w.writeMask != h.writeMask) {
      glColorMaski(i, (w.writeMask & colorWriteRed) != 0, (w.writeMask & colorWriteGreen) != 0,
                   (w.writeMask & colorWriteBlue) != 0, (w.writeMask & colorWriteAlpha) != 0);
    }
    h.enable = w.enable;
    h.writeMask = w.writeMask;
    // Factors and equations matter only while blending is on; until then GL keeps the last ones.
    if (!w.enable) continue;
    if (w.source != h.source || w.destination != h.destination || w.sourceAlpha != h.sourceAlpha ||
        w.destinationAlpha != h.destinationAlpha) {
      glBlendFuncSeparatei(i, w.source, w.destination, w.sourceAlpha, w.destinationAlpha);
    }
    if (w.equation != h.equation || w.equationAlpha != h.equationAlpha) {
      glBlendEquationSeparatei(i, w.equation, w.equationAlpha);
    }
    h = w;
  }
  have.alphaToCoverage = want.alphaToCoverage;
  // Compared byte for byte, so the four floats count as changed only when their bits differ.
  if (std::memcmp(core.gl.blendColor, factor, sizeof(core.gl.blendColor)) != 0) {
    glBlendColor(factor[0], factor[1], factor[2], factor[3]);
    std::memcpy(core.gl.blendColor, factor, sizeof(core.gl.blendColor));
  }
}

void applyDepthStencil(DeviceCore& core, const GlDepthStencil& want, GLuint reference) {
  GlDepthStencil& have = core.gl.depthStencil;
  // Without the depth test D3D writes no depth either; GL does the same when the test is off.
  if (have.depthTest != want.depthTest) enable(GL_DEPTH_TEST, want.depthTest);
  if (have.depthWrite != want.depthWrite) glDepthMask(want.depthWrite ? GL_TRUE : GL_FALSE);
  if (have.depthFunc != want.depthFunc) glDepthFunc(want.depthFunc);
  if (have.stencilTest != want.stencilTest) enable(GL_STENCIL_TEST, want.stencilTest);
  // One reference serves both faces, so a changed reference resends both stencil functions.
  const bool referenceChanged = core.gl.stencilRef != reference;
  if (have.front.func != want.front.func || have.readMask != want.readMask || referenceChanged) {
    glStencilFuncSeparate(GL_FRONT, want.front.func, static_cast<GLint>(reference), want.readMask);
  }
  if (have.back.func != want.back.func || have.readMask != want.readMask || referenceChanged) {
    glStencilFuncSeparate(GL_BACK, want.back.func, static_cast<GLint>(reference), want.readMask);
  }
  if (!(have.front == want.front)) glStencilOpSeparate(GL_FRONT, want.front.fail, want.front.depthFail, want.front.pass);
  if (!(have.back == want.back)) glStencilOpSeparate(GL_BACK, want.back.fail, want.back.depthFail, want.back.pass);
  if (have.writeMask != want.writeMask) glStencilMask(want.writeMask);
  have = want;
  core.gl.stencilRef = reference;
}

void applyViewports(DeviceCore& core, const ContextState& state) {
  // A slot beyond the recorded count is always sent, since its GL value was never recorded. For
  // example, with count 1 recorded and 2 set, slot 1 is sent regardless. The count only grows,
  // because slots past the state's count keep their GL values.
  for (uint32_t i = 0; i < state.viewportCount; ++i) {
    const Viewport& want = state.viewports[i];
    Viewport& have = core.gl.viewports[i];
    if (i >= core.gl.viewportCount || have.topLeftX != want.topLeftX || have.topLeftY != want.topLeftY ||
        have.width != want.width || have.height != want.height) {
      glViewportIndexedf(i, want.topLeftX, want.topLeftY, want.width, want.height);
    }
    if (i >= core.gl.viewportCount || have.minDepth != want.minDepth || have.maxDepth != want.maxDepth) {
      glDepthRangeIndexed(i, want.minDepth, want.maxDepth);
    }
    have = want;
  }
  if (state.viewportCount > core.gl.viewportCount) core.gl.viewportCount = state.viewportCount;
}

void applyConstantBuffers(DeviceCore& core, ContextState& state) {
  for (uint32_t stage = 0; stage < shaderStageCount; ++stage) {
    StageBindings& bindings = state.stages[stage];
    // Walks the set bits from lowest up; mask &= mask - 1 clears the lowest each pass. For
    // example, mask 0b1010 visits slots 1 and 3, and slot 3 of stage 2 lands on binding 2 × 14 + 3
    // = 31.
    for (uint32_t mask = bindings.dirtyConstantBuffers; mask != 0; mask &= mask - 1) {
      const auto slot = static_cast<uint32_t>(__builtin_ctz(mask));
      const uint32_t binding = stage * uniformBindingsPerStage + slot;
      const GlBuffer* buffer = bindings.constantBuffers[slot];
      // An empty slot is bound to the zero buffer, not to name 0.
      const GLuint name = buffer != nullptr ? buffer->name : core.zeroUniformBuffer;
      if (core.gl.uniformBuffers[binding] != name) {
        glBindBufferBase(GL_UNIFORM_BUFFER, binding, name);
        core.gl.uniformBuffers[binding] = name;
      }
    }
    bindings.dirtyConstantBuffers = 0;
  }
}

// Half-open ranges [first, first + count): [2,4) and [3,4) overlap; [0,2) and [2,3) do not.
bool rangesOverlap(uint32_t firstA, uint32_t countA, uint32_t firstB, uint32_t countB) {
  return firstA < firstB + countB && firstB < firstA + countA;
}

// Whether the view reads mips and slices that a bound render target or depth view writes.
bool drawnInto(const ContextState& state, const GlShaderResourceView* view) {
  const ViewDesc& read = view->desc();
  auto overlaps = [&](const View* target) {
    if (target == nullptr || target->resource() != view->resource()) return false;
    const ViewDesc& write = target->desc();
    // A target view writes one mip, hence the count of 1; for 3D textures the slice ranges are not
    // compared, so any shared mip counts.
    return rangesOverlap(read.mostDetailedMip, read.mipLevels, write.mostDetailedMip, 1) &&
           (read.dimension == ViewDimension::Texture3D ||
            rangesOverlap(read.firstSlice, read.sliceCount, write.firstSlice, write.sliceCount));
  };
  for (const GlRenderTargetView* target : state.renderTargets) {
    if (overlaps(target)) return true;
  }
  return overlaps(state.depthView);
}

void applyTextures(DeviceCore& core, const ContextState& state) {
  const GlShaderStage* stages[shaderStageCount] = {
      state.vertexShader != nullptr ? &state.vertexShader->part : nullptr,
      state.geometryShader != nullptr ? &state.geometryShader->part : nullptr,
      state.pixelShader != nullptr ? &state.pixelShader->part : nullptr};
  // Units follow the shader's sampler table index k, not the view slot. A stage with no shader is
  // skipped, leaving its units as they were.
  for (uint32_t stage = 0; stage < shaderStageCount; ++stage) {
    if (stages[stage] == nullptr) continue;
    const StageBindings& bindings = state.stages[stage];
    const auto& table = stages[stage]->io.samplers;
    for (uint32_t k = 0; k < table.size(); ++k) {
      const uint32_t unit = stage * textureUnitsPerStage + k;
      const GlShaderResourceView* view = bindings.views[table[k].textureSlot];
      // As in D3D, a resource that is being drawn into reads as unbound.
      const GLuint texture = view != nullptr && !drawnInto(state, view) ? view->gl.name : 0;
      if (core.gl.textures[unit] != texture) {
        glBindTextureUnit(unit, texture);
        core.gl.textures[unit] = texture;
      }
      const GlSamplerState* sampler =
          table[k].samplerSlot >= 0 ? bindings.samplers[table[k].samplerSlot] : nullptr;
      const GLuint samplerName = sampler != nullptr ? sampler->name : core.defaultSampler;
      if (core.gl.samplers[unit] != samplerName) {
        glBindSampler(unit, samplerName);
        core.gl.samplers[unit] = samplerName;
      }
    }
  }
}

void applyInputAssembly(DeviceCore& core, const ContextState& state) {
  // Each input layout has its own vertex array with its own recorded buffer bindings, so switching
  // layouts resends nothing unchanged; with no layout the shared empty array is used.
  VertexArrayBindings& vertexArray = state.inputLayout != nullptr ? state.inputLayout->bindings : core.emptyVertexArray;
  core.bindVertexArray(vertexArray.vertexArray);
  if (state.inputLayout != nullptr) {
    // Only the slots in the layout's mask are updated.
    for (uint32_t mask = state.inputLayout->slotMask; mask != 0; mask &= mask - 1) {
      const auto slot = static_cast<uint32_t>(__builtin_ctz(mask));
      const GLuint name = state.vertexBuffers[slot] != nullptr ? state.vertexBuffers[slot]->name : 0;
      const auto offset = static_cast<GLintptr>(state.offsets[slot]);
      const auto stride = static_cast<GLsizei>(state.strides[slot]);
      if (vertexArray.buffers[slot] != name || vertexArray.offsets[slot] != offset ||
          vertexArray.strides[slot] != stride) {
        glVertexArrayVertexBuffer(vertexArray.vertexArray, slot, name, offset, stride);
        vertexArray.buffers[slot] = name;
        vertexArray.offsets[slot] = offset;
        vertexArray.strides[slot] = stride;
      }
    }
  }
  const GLuint indexName = state.indexBuffer != nullptr ? state.indexBuffer->name : 0;
  // The element buffer is vertex-array state, so it is set on whichever array is bound, the empty
  // one included.
  if (vertexArray.elementBuffer != indexName) {
    glVertexArrayElementBuffer(vertexArray.vertexArray, indexName);
    vertexArray.elementBuffer = indexName;
  }
}

}  // namespace

// Resolves the program first because texture units depend on its sampler table, which is why
// relinking marks textures dirty. Returns false with no vertex shader, an undefined topology, a
// program that failed to link, or no attachments; the remaining dirty bits then stay set for the
// next draw.
bool DeviceContext::prepareDraw() {
  ContextState& state = *shadow;
  DeviceCore& core = *deviceCore;
  core.ensureCurrent();
  if (state.vertexShader == nullptr || state.topology == PrimitiveTopology::Undefined) return false;

  if ((state.dirty & dirtyProgram) != 0) {
    state.program = core.program(state.vertexShader, state.geometryShader, state.pixelShader);
    state.dirty = (state.dirty & ~dirtyProgram) | dirtyTextures;
  }
  if (state.program == 0) return false;
  core.bindProgram(state.program);

  if ((state.dirty & dirtyFramebuffer) != 0) {
    bool any = state.depthView != nullptr;
    for (const GlRenderTargetView* target : state.renderTargets) any = any || target != nullptr;
    state.framebufferUsable = any;
    // With no attachment at all the framebuffer is left as it was, and the flag below skips the
    // draw.
    if (any) core.bindDrawFramebuffer(core.framebuffer(state.renderTargets, state.depthView));
    state.dirty &= ~dirtyFramebuffer;
  }
  // Nothing to draw into: the draw has no effect.
  if (!state.framebufferUsable) return false;

  // A snapshot of the bits, cleared together once every part is applied.
  const uint32_t dirty = state.dirty;
  if ((dirty & dirtyViewports) != 0) applyViewports(core, state);
  if ((dirty & dirtyRasterizer) != 0) applyRaster(core, state.rasterizer != nullptr ? state.rasterizer->gl : defaultRaster);
  if ((dirty & dirtyBlend) != 0) {
    applyBlend(core, state.blend != nullptr ? state.blend->gl : defaultBlend, state.blendFactor);
  }
  if ((dirty & dirtyDepthStencil) != 0) {
    applyDepthStencil(core, state.depthStencil != nullptr ? state.depthStencil->gl : defaultDepthStencil,
                      state.stencilRef);
  }
  if ((dirty & dirtyConstantBuffers) != 0) applyConstantBuffers(core, state);
  if ((dirty & dirtyTextures) != 0) applyTextures(core, state);
  if ((dirty & dirtyInputAssembly) != 0) applyInputAssembly(core, state);
  state.dirty = 0;
  return true;
}

void DeviceContext::draw(uint32_t vertexCount, uint32_t startVertex) {
  if (!prepareDraw()) return;
  glDrawArrays(drawMode(shadow->topology), static_cast<GLint>(startVertex), static_cast<GLsizei>(vertexCount));
}

void DeviceContext::drawIndexed(uint32_t indexCount, uint32_t startIndex, int32_t baseVertex) {
  if (shadow->indexBuffer == nullptr || !prepareDraw()) return;
  const bool wide = shadow->indexFormat == Format::R32_UINT;
  // Byte offset into the element buffer: indexOffset 64, startIndex 10 and 16-bit indices give 64
  // + 20 = 84. Any format other than R32_UINT is treated as 16-bit.
  const uintptr_t offset = shadow->indexOffset + static_cast<uintptr_t>(startIndex) * (wide ? 4u : 2u);
  glDrawElementsBaseVertex(drawMode(shadow->topology), static_cast<GLsizei>(indexCount),
                           wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(offset),
                           baseVertex);
}

}  // namespace glowmere::gfx
