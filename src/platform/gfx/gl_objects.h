#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/gfx/device_core.h"
#include "platform/gfx/resources.h"
#include "platform/gfx/shader_interface.h"
#include "platform/gfx/shaders.h"
#include "platform/gfx/states.h"
#include "platform/gfx/views.h"

// The OpenGL side of the layer's objects. Every object keeps its device core alive and tells it
// when it goes, so that caches and bindings never refer to a deleted GL name.
namespace glowmere::gfx {

class GlTexture2D final : public Texture2D {
 public:
  GlTexture2D(DeviceCore& core, const Texture2DDesc& desc, GLuint name, GLenum target);
  ~GlTexture2D() override;
  DeviceCore& core;
  GLuint name;
  GLenum target;
};

class GlTexture3D final : public Texture3D {
 public:
  GlTexture3D(DeviceCore& core, const Texture3DDesc& desc, GLuint name);
  ~GlTexture3D() override;
  DeviceCore& core;
  GLuint name;
};

class GlBuffer final : public Buffer {
 public:
  GlBuffer(DeviceCore& core, const BufferDesc& desc, GLuint name);
  ~GlBuffer() override;
  DeviceCore& core;
  GLuint name;
  // Constant buffers: the contents last given to GL (once there are any), so that an update with
  // the same contents is not sent again. Other buffers: empty.
  std::unique_ptr<uint8_t[]> contents;
  bool contentsKnown = false;
};

// The texture a view reads or draws into: the resource's own texture, or a texture view of it
// (owned) when the view changes the format, the level range or the kind.
struct GlViewTarget {
  GLuint name = 0;
  GLenum target = 0;
  bool ownsName = false;
  GLint level = 0;     // attachments: the level drawn into
  GLint layer = -1;    // attachments: one layer, or -1 for a layered attachment (or a plain 2D one)
  bool layered = false;
  uint32_t width = 0;  // of the level
  uint32_t height = 0;
  uint32_t depth = 1;  // layers covered
};

class GlShaderResourceView final : public ShaderResourceView {
 public:
  GlShaderResourceView(DeviceCore& core, Resource* resource, const ViewDesc& desc, const GlViewTarget& gl);
  ~GlShaderResourceView() override;
  DeviceCore& core;
  GlViewTarget gl;
};

class GlRenderTargetView final : public RenderTargetView {
 public:
  GlRenderTargetView(DeviceCore& core, Resource* resource, const ViewDesc& desc, const GlViewTarget& gl);
  ~GlRenderTargetView() override;
  DeviceCore& core;
  GlViewTarget gl;
};

class GlDepthStencilView final : public DepthStencilView {
 public:
  GlDepthStencilView(DeviceCore& core, Resource* resource, const ViewDesc& desc, const GlViewTarget& gl);
  ~GlDepthStencilView() override;
  DeviceCore& core;
  GlViewTarget gl;
};

class GlSamplerState final : public SamplerState {
 public:
  GlSamplerState(DeviceCore& core, const SamplerDesc& desc, GLuint name);
  ~GlSamplerState() override;
  DeviceCore& core;
  GLuint name;
};

class GlBlendState final : public BlendState {
 public:
  GlBlendState(DeviceCore& core, const BlendDesc& desc);
  ~GlBlendState() override;
  DeviceCore& core;
  GlBlend gl;
};

class GlRasterizerState final : public RasterizerState {
 public:
  GlRasterizerState(DeviceCore& core, const RasterizerDesc& desc);
  ~GlRasterizerState() override;
  DeviceCore& core;
  GlRaster gl;
};

class GlDepthStencilState final : public DepthStencilState {
 public:
  GlDepthStencilState(DeviceCore& core, const DepthStencilDesc& desc);
  ~GlDepthStencilState() override;
  DeviceCore& core;
  GlDepthStencil gl;
};

// Compiled code: the GLSL 4.50 text of the entry point and its interface.
class GlShaderCode final : public ShaderCode {
 public:
  GlShaderCode(ShaderStage stage, std::string name, std::string glsl, ShaderInterface interface)
      : ShaderCode(stage), name(std::move(name)), glsl(std::move(glsl)), io(std::move(interface)) {}
  std::string name;  // "file(entry)" for messages
  std::string glsl;
  ShaderInterface io;
};

// A shader object of one stage. A pixel shader is compiled once for each stage that can feed it
// (vertex or geometry), at creation.
struct GlShaderStage {
  ShaderStage stage;
  std::string name;
  std::string glsl;
  ShaderInterface io;
  GLuint shader = 0;                 // vertex and geometry shaders; pixel shaders fed by a vertex shader
  GLuint shaderAfterGeometry = 0;    // pixel shaders fed by a geometry shader
};

class GlVertexShader final : public VertexShader {
 public:
  GlVertexShader(DeviceCore& core, GlShaderStage stage);
  ~GlVertexShader() override;
  DeviceCore& core;
  GlShaderStage part;
};

class GlGeometryShader final : public GeometryShader {
 public:
  GlGeometryShader(DeviceCore& core, GlShaderStage stage);
  ~GlGeometryShader() override;
  DeviceCore& core;
  GlShaderStage part;
};

class GlPixelShader final : public PixelShader {
 public:
  GlPixelShader(DeviceCore& core, GlShaderStage stage);
  ~GlPixelShader() override;
  bool readsTextureSlot(uint32_t slot) const override;
  DeviceCore& core;
  GlShaderStage part;
};

class GlInputLayout final : public InputLayout {
 public:
  GlInputLayout(DeviceCore& core, GLuint vertexArray, uint32_t slotMask);
  ~GlInputLayout() override;
  DeviceCore& core;
  VertexArrayBindings bindings;
  uint32_t slotMask;  // input slots the layout reads
};

// Compiles one GLSL shader; on failure returns 0 and the driver's log.
GLuint compileGlShader(GLenum type, const std::string& source, std::string& log);

}  // namespace glowmere::gfx
