/*
 * Owns a GL context and the GL objects shared by draws. These are a program cache keyed by the
 * vertex, geometry and pixel shader triple, a framebuffer cache keyed by the attachment set, and a
 * default sampler, empty vertex array and zero uniform buffer created by initialiseGl. It also
 * keeps the `gl` record of what it has bound in GL. A file-level pointer remembers which core's
 * context is current, so ensureCurrent calls makeCurrent only on a switch. The forget routines
 * take a GL name or object and clear it from that record and the caches, marking the registered
 * ContextState dirty when a cached framebuffer or program is dropped. unbindEverywhere removes one
 * object from every slot of a ContextState.
 */
#include "platform/gfx/device_core.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/gfx/context_state.h"
#include "platform/gfx/gl_objects.h"
#include "platform/os/debug_output.h"

namespace glowmere::gfx {

namespace {

// The constructor sets this without calling makeCurrent, so a new core is treated as current from
// the start.
DeviceCore* currentCore = nullptr;

// Multiply-then-xor combine, so the same pointers in different slots usually hash differently.
size_t hashPointers(const void* const* pointers, size_t count) {
  size_t hash = 0;
  for (size_t i = 0; i < count; ++i) {
    hash = hash * 1000003u ^ std::hash<const void*>()(pointers[i]);
  }
  return hash;
}

void attach(GLuint framebuffer, GLenum attachment, const GlViewTarget& view) {
  // A layer of 0 or more attaches one slice, and otherwise the whole level is attached.
  if (view.layer >= 0) {
    glNamedFramebufferTextureLayer(framebuffer, attachment, view.name, view.level, view.layer);
  } else {
    glNamedFramebufferTexture(framebuffer, attachment, view.name, view.level);
  }
}

bool contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Every varying a stage reads must be written by the stage before it.
bool varyingsMatch(const GlShaderStage& producer, const GlShaderStage& consumer) {
  bool match = true;
  // Keeps checking after the first miss, so every missing input is reported.
  for (const std::string& input : consumer.io.inputs) {
    if (!contains(producer.io.outputs, input)) {
      os::debugOutput(consumer.name + ": input " + input + " is not written by " + producer.name + "\n");
      match = false;
    }
  }
  return match;
}

}  // namespace

bool FramebufferKey::operator==(const FramebufferKey& other) const {
  // Keys compare by pointer identity across all attachment slots.
  return std::memcmp(attachments, other.attachments, sizeof(attachments)) == 0;
}

// 9 entries: the maxRenderTargets colour slots followed by the depth slot, which framebuffer()
// stores at index maxRenderTargets.
size_t FramebufferKeyHash::operator()(const FramebufferKey& key) const { return hashPointers(key.attachments, 9); }

bool ProgramKey::operator==(const ProgramKey& other) const {
  return std::memcmp(stages, other.stages, sizeof(stages)) == 0;
}

// 3 entries: vertex, geometry and pixel, in the order program() builds the key.
size_t ProgramKeyHash::operator()(const ProgramKey& key) const { return hashPointers(key.stages, 3); }

DeviceCore::DeviceCore(std::unique_ptr<GlContext> context) : glContext(std::move(context)) {
  currentCore = this;
}

DeviceCore::~DeviceCore() {
  // The GL deletes below need this core's context current, and the context itself is destroyed
  // only after them.
  ensureCurrent();
  framebuffers.forEach([](const FramebufferKey&, GLuint& name) { glDeleteFramebuffers(1, &name); });
  programs.forEach([](const ProgramKey&, LinkedProgram& linked) {
    if (linked.program != 0) glDeleteProgram(linked.program);
  });
  if (emptyVertexArray.vertexArray != 0) glDeleteVertexArrays(1, &emptyVertexArray.vertexArray);
  if (defaultSampler != 0) glDeleteSamplers(1, &defaultSampler);
  if (zeroUniformBuffer != 0) glDeleteBuffers(1, &zeroUniformBuffer);
  glContext.reset();
  if (currentCore == this) currentCore = nullptr;
}

void DeviceCore::release() {
  // At zero the object deletes itself, so a caller must not touch it after its last release.
  if (--references == 0) delete this;
}

void DeviceCore::ensureCurrent() {
  if (currentCore != this) {
    glContext->makeCurrent();
    currentCore = this;
  }
}

void DeviceCore::initialiseGl() {
  ensureCurrent();
  renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // Polygon offset clamp is core from GL 4.6 and is otherwise available through either extension.
  hasPolygonOffsetClamp = epoxy_gl_version() >= 46 || epoxy_has_gl_extension("GL_ARB_polygon_offset_clamp") ||
                          epoxy_has_gl_extension("GL_EXT_polygon_offset_clamp");
  // Clip z from 0 to 1 and the first row of every render target at the top, as the shaders and
  // the math layer expect.
  glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
  glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
  glEnable(GL_FRAMEBUFFER_SRGB);
  // An alignment of 1 lets rows of any byte width be packed and unpacked without padding, which
  // updateSubresource's pitch handling relies on.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DITHER);

  // Bring GL to the defaults that GlState starts from.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);

  // Trilinear filtering with clamping on all three axes.
  glCreateSamplers(1, &defaultSampler);
  glSamplerParameteri(defaultSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glSamplerParameteri(defaultSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R}) {
    glSamplerParameteri(defaultSampler, wrap, GL_CLAMP_TO_EDGE);
  }
  glCreateVertexArrays(1, &emptyVertexArray.vertexArray);
  // Listed with the input layouts' arrays so forgetBuffer also scrubs its recorded bindings.
  vertexArrays.push_back(&emptyVertexArray);

  // The largest constant buffer a shader may declare (4096 float4), all zeros.
  static constexpr GLsizeiptr zeroBufferSize = 4096 * 16;
  // 4096 * 16 = 65536 zero bytes. The storage flags are 0, so the contents cannot be changed by
  // the client afterwards. Every uniform binding starts out pointing at this buffer and is
  // recorded as bound.
  const std::vector<uint8_t> zeros(zeroBufferSize, 0);
  glCreateBuffers(1, &zeroUniformBuffer);
  glNamedBufferStorage(zeroUniformBuffer, zeroBufferSize, zeros.data(), 0);
  for (uint32_t binding = 0; binding < uniformBindingCount; ++binding) {
    glBindBufferBase(GL_UNIFORM_BUFFER, binding, zeroUniformBuffer);
    gl.uniformBuffers[binding] = zeroUniformBuffer;
  }
}

void DeviceCore::forgetBuffer(GlBuffer* buffer) {
  for (GLuint& bound : gl.uniformBuffers) {
    // Recorded names are zeroed so the record never matches a name GL may hand out again after
    // deletion.
    if (bound == buffer->name) bound = 0;
  }
  for (VertexArrayBindings* bindings : vertexArrays) {
    for (GLuint& bound : bindings->buffers) {
      if (bound == buffer->name) bound = 0;
    }
    if (bindings->elementBuffer == buffer->name) bindings->elementBuffer = 0;
  }
}

void DeviceCore::forgetTextureName(GLuint name) {
  for (GLuint& bound : gl.textures) {
    if (bound == name) bound = 0;
  }
}

void DeviceCore::forgetAttachment(const void* view) {
  // Drops every cached framebuffer that has this view in any slot. It also forgets it as the bound
  // draw framebuffer and marks the registered context dirty so the next draw builds a new one.
  framebuffers.eraseIf([&](const FramebufferKey& key, GLuint& name) {
    if (std::find(std::begin(key.attachments), std::end(key.attachments), view) == std::end(key.attachments)) {
      return false;
    }
    if (gl.drawFramebuffer == name) gl.drawFramebuffer = 0;
    glDeleteFramebuffers(1, &name);
    if (context != nullptr) context->dirty |= dirtyFramebuffer;
    return true;
  });
}

void DeviceCore::forgetSampler(GlSamplerState* sampler) {
  for (GLuint& bound : gl.samplers) {
    if (bound == sampler->name) bound = 0;
  }
}

void DeviceCore::forgetShader(const void* shader) {
  // Failed entries, whose program is 0, are erased too, so a later request with another shader in
  // that slot links again.
  programs.eraseIf([&](const ProgramKey& key, LinkedProgram& linked) {
    if (std::find(std::begin(key.stages), std::end(key.stages), shader) == std::end(key.stages)) return false;
    if (linked.program != 0) {
      if (gl.program == linked.program) gl.program = 0;
      glDeleteProgram(linked.program);
    }
    if (context != nullptr) context->dirty |= dirtyProgram;
    return true;
  });
}

void DeviceCore::forgetInputLayout(GlInputLayout* layout) {
  // Removes the layout's record from the list that forgetBuffer walks.
  vertexArrays.erase(std::remove(vertexArrays.begin(), vertexArrays.end(), &layout->bindings), vertexArrays.end());
  if (gl.vertexArray == layout->bindings.vertexArray) gl.vertexArray = 0;
}

GLuint DeviceCore::program(GlVertexShader* vs, GlGeometryShader* gs, GlPixelShader* ps) {
  const ProgramKey key{{vs, gs, ps}};
  // A found entry may hold 0 from an earlier failure, and that failure is returned without
  // relinking or logging again.
  if (const LinkedProgram* found = programs.find(key)) return found->program;

  LinkedProgram& linked = programs.insert(key, LinkedProgram{});
  bool match = true;
  // The varying check runs before && match, so both stage pairs are checked and every mismatch is
  // logged.
  if (gs != nullptr) match = varyingsMatch(vs->part, gs->part) && match;
  if (ps != nullptr) match = varyingsMatch(gs != nullptr ? gs->part : vs->part, ps->part) && match;
  if (!match) return 0;

  GLuint pixel = 0;
  if (ps != nullptr) {
    // A pixel shader keeps two compiled variants, one fed by a geometry shader and one fed
    // directly by the vertex shader. Each is compiled once and shared by all programs that use it.
    GLuint& variant = gs != nullptr ? ps->part.shaderAfterGeometry : ps->part.shader;
    if (variant == 0) {
      std::string source = ps->part.glsl;
      const std::string prefix = gs != nullptr ? geometryOutputPrefix : vertexOutputPrefix;
      const std::string placeholder = pixelInputPlaceholder;
      for (size_t at = source.find(placeholder); at != std::string::npos; at = source.find(placeholder, at)) {
        source.replace(at, placeholder.size(), prefix);
        // The search resumes after the inserted prefix, so a prefix that contains the placeholder
        // cannot loop.
        at += prefix.size();
      }
      std::string log;
      variant = compileGlShader(GL_FRAGMENT_SHADER, source, log);
      if (variant == 0) {
        os::debugOutput(ps->part.name + ": " + log + "\n");
        // A compile failure leaves the variant at 0, so another program using this pixel shader
        // tries to compile it again.
        return 0;
      }
    }
    pixel = variant;
  }

  const GLuint program = glCreateProgram();
  glAttachShader(program, vs->part.shader);
  if (gs != nullptr) glAttachShader(program, gs->part.shader);
  if (pixel != 0) glAttachShader(program, pixel);
  glLinkProgram(program);
  GLint linkedOk = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linkedOk);
  // The linked program does not need the shader objects attached, so they are detached whether or
  // not linking succeeded.
  glDetachShader(program, vs->part.shader);
  if (gs != nullptr) glDetachShader(program, gs->part.shader);
  if (pixel != 0) glDetachShader(program, pixel);
  if (linkedOk != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    // The buffer holds at least one character so data() is valid, and c_str() cuts the log at its
    // terminator.
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    os::debugOutput("cannot link " + vs->part.name + (gs != nullptr ? " + " + gs->part.name : std::string()) +
                    (ps != nullptr ? " + " + ps->part.name : std::string()) + ": " + log.c_str() + "\n");
    glDeleteProgram(program);
    return 0;
  }
  linked.program = program;
  return program;
}

GLuint DeviceCore::framebuffer(GlRenderTargetView* const* targets, GlDepthStencilView* depth) {
  FramebufferKey key{};
  for (uint32_t i = 0; i < maxRenderTargets; ++i) key.attachments[i] = targets[i];
  key.attachments[maxRenderTargets] = depth;
  if (const GLuint* found = framebuffers.find(key)) return *found;

  GLuint name = 0;
  glCreateFramebuffers(1, &name);
  GLenum drawBuffers[maxRenderTargets];
  for (uint32_t i = 0; i < maxRenderTargets; ++i) {
    // Empty slots get GL_NONE, which keeps colour output i aimed at attachment i.
    drawBuffers[i] = GL_NONE;
    if (targets[i] != nullptr) {
      attach(name, GL_COLOR_ATTACHMENT0 + i, targets[i]->gl);
      drawBuffers[i] = GL_COLOR_ATTACHMENT0 + i;
    }
  }
  if (depth != nullptr) attach(name, GL_DEPTH_ATTACHMENT, depth->gl);
  glNamedFramebufferDrawBuffers(name, maxRenderTargets, drawBuffers);
  const GLenum status = glCheckNamedFramebufferStatus(name, GL_DRAW_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    os::debugOutput("the render targets bound together cannot be drawn into (framebuffer status " +
                    std::to_string(status) + ")\n");
  }
  // An incomplete framebuffer is cached and returned as well, so its message appears once per
  // combination.
  framebuffers.insert(key, name);
  return name;
}

void unbindEverywhere(ContextState& state, const void* object) {
  // Slots match by address alone. Each cleared slot raises the same flag its setter would.
  auto clear = [&](auto*& slot, uint32_t flag) {
    if (slot == object) {
      slot = nullptr;
      state.dirty |= flag;
    }
  };
  for (uint32_t stage = 0; stage < shaderStageCount; ++stage) {
    StageBindings& bindings = state.stages[stage];
    for (uint32_t i = 0; i < constantBufferSlotCount; ++i) {
      if (bindings.constantBuffers[i] == object) {
        bindings.constantBuffers[i] = nullptr;
        bindings.dirtyConstantBuffers |= 1u << i;
        state.dirty |= dirtyConstantBuffers;
      }
    }
    for (auto*& view : bindings.views) clear(view, dirtyTextures);
    for (auto*& sampler : bindings.samplers) clear(sampler, dirtyTextures);
  }
  clear(state.vertexShader, dirtyProgram);
  clear(state.geometryShader, dirtyProgram);
  clear(state.pixelShader, dirtyProgram);
  clear(state.inputLayout, dirtyInputAssembly);
  for (auto*& buffer : state.vertexBuffers) clear(buffer, dirtyInputAssembly);
  clear(state.indexBuffer, dirtyInputAssembly);
  clear(state.rasterizer, dirtyRasterizer);
  for (auto*& target : state.renderTargets) clear(target, dirtyFramebuffer | dirtyTextures);
  clear(state.depthView, dirtyFramebuffer | dirtyTextures);
  clear(state.blend, dirtyBlend);
  clear(state.depthStencil, dirtyDepthStencil);
}

}  // namespace glowmere::gfx
