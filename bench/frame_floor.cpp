/*
 * Records a frame's render passes, then times a floor that replays them as bare copies. Between
 * startPassRecording and stopPassRecording, epoxy's glDrawArrays and glDrawElementsBaseVertex
 * pointers are swapped for wrappers. Each wrapper notes the draw's program and target formats and
 * sizes into a shared list before forwarding the call. measureFloor turns each recorded pass into
 * a framebuffer of same-format textures and a full-screen triangle that texel-copies sources into
 * it. It creates the textures, programs and framebuffers once, then times whole runs and returns
 * the median in milliseconds, or -1 when a pass can't be set up.
 */
#include "frame_floor.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <tuple>

namespace glowmere::bench {

namespace {

// ---- Recording ----

PFNGLDRAWARRAYSPROC realDrawArrays = nullptr;
// The pointers saved at start and restored at stop; the wrappers forward through them.
PFNGLDRAWELEMENTSBASEVERTEXPROC realDrawElementsBaseVertex = nullptr;
// Filled by the wrappers during recording and moved out by stopPassRecording.
std::vector<FloorPass> recorded;
// The index buffer whose draws count as screen-quad draws.
GLuint quadIndices = 0;

// Reads one attachment's texture, level format and size. Attachments that aren't textures come
// back as an empty FloorTarget, which callers skip by its zero internal format. For a layered
// attachment, layers becomes at least 6 for a cube map, or else the level's depth.
FloorTarget describeAttachment(GLuint framebuffer, GLenum attachment, int& layers) {
  GLint type = GL_NONE;
  glGetNamedFramebufferAttachmentParameteriv(framebuffer, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
  if (type != GL_TEXTURE) return {};
  GLint name = 0, level = 0, layered = 0;
  glGetNamedFramebufferAttachmentParameteriv(framebuffer, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
  glGetNamedFramebufferAttachmentParameteriv(framebuffer, attachment, GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_LEVEL, &level);
  glGetNamedFramebufferAttachmentParameteriv(framebuffer, attachment, GL_FRAMEBUFFER_ATTACHMENT_LAYERED, &layered);
  const auto texture = static_cast<GLuint>(name);
  GLint format = 0, width = 0, height = 0;
  glGetTextureLevelParameteriv(texture, level, GL_TEXTURE_INTERNAL_FORMAT, &format);
  glGetTextureLevelParameteriv(texture, level, GL_TEXTURE_WIDTH, &width);
  glGetTextureLevelParameteriv(texture, level, GL_TEXTURE_HEIGHT, &height);
  if (layered != 0) {
    GLint target = 0, depth = 1;
    glGetTextureParameteriv(texture, GL_TEXTURE_TARGET, &target);
    glGetTextureLevelParameteriv(texture, level, GL_TEXTURE_DEPTH, &depth);
    layers = std::max(layers, target == GL_TEXTURE_CUBE_MAP ? 6 : static_cast<int>(depth));
  }
  return {texture, static_cast<uint32_t>(format), width, height};
}

// A draw of the screen quad is its own pass; other draws join the pass before them
// when they draw into the same targets.
void recordDraw(bool screenQuad) {
  GLint framebuffer = 0, program = 0, pipeline = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  glGetIntegerv(GL_PROGRAM_PIPELINE_BINDING, &pipeline);
  FloorPass pass;
  // When no program is current, the program-pipeline binding is stored instead.
  pass.program = static_cast<uint32_t>(program != 0 ? program : pipeline);
  const auto name = static_cast<GLuint>(framebuffer);
  // For the default framebuffer, the pass is recorded as one RGBA8 target of the viewport's size;
  // its actual format is not queried.
  if (name == 0) {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    pass.colours.push_back({0, GL_RGBA8, viewport[2], viewport[3]});
  } else {
    GLint buffers = 0;
    glGetIntegerv(GL_MAX_DRAW_BUFFERS, &buffers);
    // Each GL_DRAW_BUFFERi names the attachment that output i writes, so only attachments the draw
    // writes are recorded.
    for (GLint i = 0; i < buffers; ++i) {
      GLint buffer = GL_NONE;
      glGetIntegerv(GL_DRAW_BUFFER0 + i, &buffer);
      if (buffer == GL_NONE) continue;
      const FloorTarget target = describeAttachment(name, static_cast<GLenum>(buffer), pass.layers);
      if (target.internalFormat != 0) pass.colours.push_back(target);
    }
    pass.depth = describeAttachment(name, GL_DEPTH_ATTACHMENT, pass.layers);
  }
  // Example: screen quad, mesh into F, mesh into F, screen quad gives three passes, because the
  // second mesh joins the first. A mesh into F right after a screen quad into F starts a new pass.
  if (!screenQuad && !recorded.empty() && !recorded.back().screenQuad && recorded.back().sameTargets(pass)) return;
  pass.screenQuad = screenQuad;
  recorded.push_back(pass);
}

// Records first, so the state read is the one the real draw will use.
void GLAPIENTRY recordingDrawArrays(GLenum mode, GLint first, GLsizei count) {
  recordDraw(false);
  realDrawArrays(mode, first, count);
}

void GLAPIENTRY recordingDrawElementsBaseVertex(GLenum mode, GLsizei count, GLenum type, const void* indices,
                                                GLint baseVertex) {
  // A draw counts as a screen quad when the bound element buffer is the recorded quad index
  // buffer.
  GLint boundIndices = 0;
  glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &boundIndices);
  recordDraw(static_cast<GLuint>(boundIndices) == quadIndices);
  realDrawElementsBaseVertex(mode, count, type, indices, baseVertex);
}

// ---- The floor's passes ----

// What a floor texture is to its pass: drawn into, or read from (a depth target is read as R32F).
enum class Role { Target, Source };

// The depth target's slot (its source's texture unit too), after the eight colour targets'.
constexpr int depthSlot = 8;

GLuint compile(GLenum stage, const std::string& source) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  return shader;
}

// Reads the texel under the pixel from one source per target and writes it out.
GLuint copyProgram(size_t colours, bool depth) {
  std::string fragment = "#version 450 core\n";
  std::string body = "void main() {\n  ivec2 texel = ivec2(gl_FragCoord.xy);\n";
  for (size_t i = 0; i < colours; ++i) {
    const std::string n = std::to_string(i);
    fragment += "layout(binding = " + n + ") uniform sampler2D source" + n + ";\n";
    fragment += "layout(location = " + n + ") out vec4 target" + n + ";\n";
    body += "  target" + n + " = texelFetch(source" + n + ", texel, 0);\n";
  }
  if (depth) {
    fragment += "layout(binding = " + std::to_string(depthSlot) + ") uniform sampler2D depthSource;\n";
    body += "  gl_FragDepth = texelFetch(depthSource, texel, 0).r;\n";
  }
  fragment += body + "}\n";
  const std::string vertex =
      "#version 450 core\n"
      "void main() {\n"
      "  vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));\n"
      "  gl_Position = vec4(corner, 0.0, 1.0);\n"
      "}\n";
  const GLuint program = glCreateProgram();
  const GLuint vs = compile(GL_VERTEX_SHADER, vertex);
  const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  // A program that fails to link yields 0, which measureFloor reports as -1.
  return linked != 0 ? program : 0;
}

// A 32-bit float depth target's source is R32F, so the shader can fetch it as a colour.
GLenum sourceFormat(uint32_t internalFormat) {
  return internalFormat == GL_DEPTH_COMPONENT32F ? GL_R32F : static_cast<GLenum>(internalFormat);
}

struct FloorResources {
  // One texture per format, size, slot and role, shared by the passes that have them alike.
  std::map<std::tuple<uint32_t, int, int, int, Role>, GLuint> textures;
  std::map<std::pair<size_t, bool>, GLuint> programs;
  std::vector<GLuint> framebuffers;

  GLuint texture(const FloorTarget& target, int slot, Role role) {
    // operator[] inserts a zero name for a new key, so the first request creates the texture and
    // later ones reuse it.
    GLuint& name = textures[{target.internalFormat, target.width, target.height, slot, role}];
    if (name == 0) {
      glCreateTextures(GL_TEXTURE_2D, 1, &name);
      glTextureStorage2D(name, 1, role == Role::Source ? sourceFormat(target.internalFormat) : target.internalFormat,
                         target.width, target.height);
    }
    return name;
  }

  // Also runs when measureFloor returns -1, so everything built up to the failing pass is deleted.
  ~FloorResources() {
    for (auto& [key, name] : textures) glDeleteTextures(1, &name);
    for (auto& [key, name] : programs) glDeleteProgram(name);
    glDeleteFramebuffers(static_cast<GLsizei>(framebuffers.size()), framebuffers.data());
  }
};

struct PreparedPass {
  GLuint framebuffer = 0;
  GLuint program = 0;
  std::vector<GLuint> sources;
  GLuint depthSource = 0;
  int width = 0;
  int height = 0;
  int layers = 1;
};

}  // namespace

void startPassRecording(uint32_t screenQuadIndices) {
  recorded.clear();
  quadIndices = screenQuadIndices;
  realDrawArrays = epoxy_glDrawArrays;
  realDrawElementsBaseVertex = epoxy_glDrawElementsBaseVertex;
  epoxy_glDrawArrays = &recordingDrawArrays;
  epoxy_glDrawElementsBaseVertex = &recordingDrawElementsBaseVertex;
}

std::vector<FloorPass> stopPassRecording() {
  epoxy_glDrawArrays = realDrawArrays;
  epoxy_glDrawElementsBaseVertex = realDrawElementsBaseVertex;
  return std::move(recorded);
}

double measureFloor(const std::vector<FloorPass>& passes, int repetitions) {
  FloorResources resources;
  std::vector<PreparedPass> prepared;
  for (const FloorPass& pass : passes) {
    // A pass with no texture target at all, colour or depth, gets no floor pass.
    if (pass.colours.empty() && pass.depth.internalFormat == 0) continue;
    PreparedPass p;
    // The viewport takes the first colour target's size, or the depth target's if there is no
    // colour.
    const FloorTarget& size = pass.colours.empty() ? pass.depth : pass.colours.front();
    p.width = size.width;
    p.height = size.height;
    p.layers = pass.layers;
    const bool depth = pass.depth.internalFormat != 0;
    // Programs are shared by passes with the same colour count and depth use.
    GLuint& program = resources.programs[{pass.colours.size(), depth}];
    if (program == 0) program = copyProgram(pass.colours.size(), depth);
    p.program = program;
    glCreateFramebuffers(1, &p.framebuffer);
    resources.framebuffers.push_back(p.framebuffer);
    std::vector<GLenum> drawBuffers;
    for (size_t i = 0; i < pass.colours.size(); ++i) {
      const GLenum attachment = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i);
      const GLuint target = resources.texture(pass.colours[i], static_cast<int>(i), Role::Target);
      glNamedFramebufferTexture(p.framebuffer, attachment, target, 0);
      drawBuffers.push_back(attachment);
      p.sources.push_back(resources.texture(pass.colours[i], static_cast<int>(i), Role::Source));
    }
    glNamedFramebufferDrawBuffers(p.framebuffer, static_cast<GLsizei>(drawBuffers.size()), drawBuffers.data());
    if (depth) {
      const GLuint target = resources.texture(pass.depth, depthSlot, Role::Target);
      glNamedFramebufferTexture(p.framebuffer, GL_DEPTH_ATTACHMENT, target, 0);
      p.depthSource = resources.texture(pass.depth, depthSlot, Role::Source);
    }
    // One pass that can't be drawn aborts the whole measurement.
    if (p.program == 0 || glCheckNamedFramebufferStatus(p.framebuffer, GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      return -1.0;
    }
    prepared.push_back(p);
  }

  // An empty vertex array, because the vertex shader needs only gl_VertexID.
  GLuint vertexArray = 0;
  glCreateVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  // Turns off whatever could stop a fragment being written; with GL_ALWAYS, every fragment also
  // writes its depth.
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_ALWAYS);
  std::vector<double> times;
  for (int run = 0; run < repetitions; ++run) {
    const auto start = std::chrono::steady_clock::now();
    for (const PreparedPass& p : prepared) {
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, p.framebuffer);
      glUseProgram(p.program);
      glViewport(0, 0, p.width, p.height);
      // GL writes depth only while the depth test is on, so it is enabled just for passes with a
      // depth target.
      if (p.depthSource != 0) {
        glEnable(GL_DEPTH_TEST);
        glBindTextureUnit(depthSlot, p.depthSource);
      } else {
        glDisable(GL_DEPTH_TEST);
      }
      for (size_t i = 0; i < p.sources.size(); ++i) glBindTextureUnit(static_cast<GLuint>(i), p.sources[i]);
      // A layered target's layers are as many passes over one layer each.
      for (int layer = 0; layer < p.layers; ++layer) glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    // Finishing inside the timed span makes each run include the GPU's work.
    glFinish();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  glDeleteVertexArrays(1, &vertexArray);
  // The median is the element at size / 2, the upper middle for an even count: four runs give
  // index 2. With no repetitions the result is 0.
  std::sort(times.begin(), times.end());
  return times.empty() ? 0.0 : times[times.size() / 2];
}

}  // namespace glowmere::bench
