#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gfx/device_context.h"
#include "platform/gfx/flat_cache.h"
#include "platform/gfx/gl_context.h"
#include "platform/gfx/shaders.h"

namespace glowmere::gfx {

class GlBuffer;
class GlShaderResourceView;
class GlRenderTargetView;
class GlDepthStencilView;
class GlSamplerState;
class GlBlendState;
class GlRasterizerState;
class GlDepthStencilState;
class GlVertexShader;
class GlGeometryShader;
class GlPixelShader;
class GlInputLayout;
struct ContextState;

// Fixed per-stage binding ranges of the GL names: uniform block binding = stage × 14 + b,
// texture unit = stage × 16 + k (k: the shader's combined-sampler index).
inline constexpr uint32_t uniformBindingsPerStage = constantBufferSlotCount;
inline constexpr uint32_t textureUnitsPerStage = 16;
inline constexpr uint32_t uniformBindingCount = uniformBindingsPerStage * shaderStageCount;
inline constexpr uint32_t textureUnitCount = textureUnitsPerStage * shaderStageCount;

// The states in the GL terms they are applied in.
struct GlBlendTarget {
  bool enable = false;
  GLenum source = GL_ONE, destination = GL_ZERO, sourceAlpha = GL_ONE, destinationAlpha = GL_ZERO;
  GLenum equation = GL_FUNC_ADD, equationAlpha = GL_FUNC_ADD;
  uint8_t writeMask = 15;
  bool operator==(const GlBlendTarget&) const = default;
};
struct GlBlend {
  bool alphaToCoverage = false;
  GlBlendTarget targets[8];
};
struct GlRaster {
  bool cull = true;
  GLenum cullFace = GL_BACK;
  GLenum frontFace = GL_CW;
  GLenum polygonMode = GL_FILL;
  bool offset = false;
  float offsetFactor = 0.0f, offsetUnits = 0.0f, offsetClamp = 0.0f;
  bool depthClamp = false;
};
struct GlStencilFace {
  GLenum func = GL_ALWAYS;
  GLenum fail = GL_KEEP, depthFail = GL_KEEP, pass = GL_KEEP;
  bool operator==(const GlStencilFace&) const = default;
};
struct GlDepthStencil {
  bool depthTest = true;
  bool depthWrite = true;
  GLenum depthFunc = GL_LESS;
  bool stencilTest = false;
  GLuint readMask = 0xFF, writeMask = 0xFF;
  GlStencilFace front, back;
};

GLenum toGlComparison(ComparisonFunc func);
GlBlend toGl(const BlendDesc& desc);
GlRaster toGl(const RasterizerDesc& desc);
GlDepthStencil toGl(const DepthStencilDesc& desc);

// A vertex array and what is attached to its buffer bindings.
struct VertexArrayBindings {
  GLuint vertexArray = 0;
  GLuint buffers[vertexBufferSlotCount] = {};
  GLintptr offsets[vertexBufferSlotCount] = {};
  GLsizei strides[vertexBufferSlotCount] = {};
  GLuint elementBuffer = 0;
};

// What is set in the GL context, so that only changes are sent. Every GL state change of the
// layer goes through here (or resets the entry it touches).
struct GlState {
  GLuint program = 0;
  GLuint drawFramebuffer = 0;
  GLuint vertexArray = 0;
  GLuint textures[textureUnitCount] = {};
  GLuint samplers[textureUnitCount] = {};
  GLuint uniformBuffers[uniformBindingCount] = {};
  GlRaster raster;
  GlBlend blend;
  float blendColor[4] = {0, 0, 0, 0};
  GlDepthStencil depthStencil;
  GLuint stencilRef = 0;
  Viewport viewports[viewportSlotCount];
  uint32_t viewportCount = 0;
};

struct FramebufferKey {
  const void* attachments[9];  // eight render-target views, then the depth view
  bool operator==(const FramebufferKey& other) const;
};
struct FramebufferKeyHash {
  size_t operator()(const FramebufferKey& key) const;
};

struct ProgramKey {
  const void* stages[3];
  bool operator==(const ProgramKey& other) const;
};
struct ProgramKeyHash {
  size_t operator()(const ProgramKey& key) const;
};

inline constexpr std::size_t cacheCapacity = 512;

// A linked program, or the failure to link one (reported once, then skipped).
struct LinkedProgram {
  GLuint program = 0;
};

// The device's shared heart: the GL context and everything the device, its context and its
// objects share. Alive while the device or any object made through it is.
struct DeviceCore {
  explicit DeviceCore(std::unique_ptr<GlContext> context);
  ~DeviceCore();
  DeviceCore(const DeviceCore&) = delete;
  DeviceCore& operator=(const DeviceCore&) = delete;

  void addRef() { ++references; }
  void release();
  // Makes this device's context the current one (when several devices live in one process).
  void ensureCurrent();
  void initialiseGl();

  GlState gl;
  // Framebuffers and programs are made at the first draw that needs them; the caches have room for
  // far more than a frame uses, so that a first draw mid-run (a light switching on) allocates
  // nothing.
  FlatCache<FramebufferKey, GLuint, FramebufferKeyHash> framebuffers{cacheCapacity};
  FlatCache<ProgramKey, LinkedProgram, ProgramKeyHash> programs{cacheCapacity};
  std::vector<VertexArrayBindings*> vertexArrays;
  VertexArrayBindings emptyVertexArray;
  GLuint defaultSampler = 0;
  // Bound to every uniform block binding that has no constant buffer: an empty slot reads as
  // zeros, as programs written for the layer's semantics may rely on.
  GLuint zeroUniformBuffer = 0;
  ContextState* context = nullptr;
  bool hasPolygonOffsetClamp = false;
  std::string renderer;

  // Objects going away: drop every cache entry and binding that refers to them.
  void forgetBuffer(GlBuffer* buffer);
  void forgetTextureName(GLuint name);
  void forgetAttachment(const void* view);
  void forgetSampler(GlSamplerState* sampler);
  void forgetShader(const void* shader);
  void forgetInputLayout(GlInputLayout* layout);

  // The program for the stages (geometry may be null), linked on first use; 0 when it cannot be.
  GLuint program(GlVertexShader* vs, GlGeometryShader* gs, GlPixelShader* ps);
  // The framebuffer for the attachments, made on first use.
  GLuint framebuffer(GlRenderTargetView* const* targets, GlDepthStencilView* depth);

  void bindProgram(GLuint name) {
    if (gl.program != name) {
      glUseProgram(name);
      gl.program = name;
    }
  }
  void bindDrawFramebuffer(GLuint name) {
    if (gl.drawFramebuffer != name) {
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, name);
      gl.drawFramebuffer = name;
    }
  }
  void bindVertexArray(GLuint name) {
    if (gl.vertexArray != name) {
      glBindVertexArray(name);
      gl.vertexArray = name;
    }
  }

  std::unique_ptr<GlContext> glContext;

 private:
  uint32_t references = 1;
};

// Removes every reference to the object from the context's bindings (marking them for update).
void unbindEverywhere(ContextState& state, const void* object);

}  // namespace glowmere::gfx
