/*
 * Constructs and destroys the GL-side objects. Each constructor takes a reference on the
 * DeviceCore, and each destructor follows one order. First it makes the core's context current and
 * unbinds the object from the tracked context state. Then it tells the core to drop any cached
 * name or pointer, deletes the GL object, and finally releases the core. compileGlShader is the
 * standalone helper that turns GLSL text into a shader object or a driver log.
 */
#include "platform/gfx/gl_objects.h"

#include "platform/gfx/context_state.h"

namespace glowmere::gfx {

namespace {

// The first thing every destructor does: make the device's context current and unbind the object.
void leaving(DeviceCore& core, const void* object) {
  // GL deletes act on the current context, so the device's context must be current before anything
  // below touches GL.
  core.ensureCurrent();
  // Without a context there is no tracked binding state to clear.
  if (core.context != nullptr) unbindEverywhere(*core.context, object);
}

void deleteViewTarget(DeviceCore& core, const GlViewTarget& gl) {
  // A view that made its own texture view deletes it. A view reading the resource's own texture
  // leaves that name to the resource.
  if (gl.ownsName) {
    core.forgetTextureName(gl.name);
    glDeleteTextures(1, &gl.name);
  }
}

}  // namespace

GlTexture2D::GlTexture2D(DeviceCore& core, const Texture2DDesc& desc, GLuint name, GLenum target)
    : Texture2D(desc), core(core), name(name), target(target) {
  core.addRef();
}

GlTexture2D::~GlTexture2D() {
  leaving(core, this);
  // The core is told before glDeleteTextures, because GL may hand the freed name to a later
  // texture.
  core.forgetTextureName(name);
  glDeleteTextures(1, &name);
  // release comes last: it may drop the final reference to the core, after which core must not be
  // used.
  core.release();
}

GlTexture3D::GlTexture3D(DeviceCore& core, const Texture3DDesc& desc, GLuint name)
    : Texture3D(desc), core(core), name(name) {
  core.addRef();
}

GlTexture3D::~GlTexture3D() {
  leaving(core, this);
  core.forgetTextureName(name);
  glDeleteTextures(1, &name);
  core.release();
}

GlBuffer::GlBuffer(DeviceCore& core, const BufferDesc& desc, GLuint name) : Buffer(desc), core(core), name(name) {
  core.addRef();
}

GlBuffer::~GlBuffer() {
  leaving(core, this);
  core.forgetBuffer(this);
  glDeleteBuffers(1, &name);
  core.release();
}

GlShaderResourceView::GlShaderResourceView(DeviceCore& core, Resource* resource, const ViewDesc& desc,
                                           const GlViewTarget& gl)
    : ShaderResourceView(resource, desc), core(core), gl(gl) {
  core.addRef();
}

GlShaderResourceView::~GlShaderResourceView() {
  leaving(core, this);
  deleteViewTarget(core, gl);
  core.release();
}

GlRenderTargetView::GlRenderTargetView(DeviceCore& core, Resource* resource, const ViewDesc& desc,
                                       const GlViewTarget& gl)
    : RenderTargetView(resource, desc), core(core), gl(gl) {
  core.addRef();
}

GlRenderTargetView::~GlRenderTargetView() {
  leaving(core, this);
  // Render-target and depth views are also dropped from the core's attachment records before their
  // texture view is deleted.
  core.forgetAttachment(this);
  deleteViewTarget(core, gl);
  core.release();
}

GlDepthStencilView::GlDepthStencilView(DeviceCore& core, Resource* resource, const ViewDesc& desc,
                                       const GlViewTarget& gl)
    : DepthStencilView(resource, desc), core(core), gl(gl) {
  core.addRef();
}

GlDepthStencilView::~GlDepthStencilView() {
  leaving(core, this);
  core.forgetAttachment(this);
  deleteViewTarget(core, gl);
  core.release();
}

GlSamplerState::GlSamplerState(DeviceCore& core, const SamplerDesc& desc, GLuint name)
    : SamplerState(desc), core(core), name(name) {
  core.addRef();
}

GlSamplerState::~GlSamplerState() {
  leaving(core, this);
  core.forgetSampler(this);
  glDeleteSamplers(1, &name);
  core.release();
}

// The description is converted to GL values once, at creation; the object owns no GL name, so only
// unbinding and release are needed on destruction.
GlBlendState::GlBlendState(DeviceCore& core, const BlendDesc& desc) : BlendState(desc), core(core), gl(toGl(desc)) {
  core.addRef();
}

GlBlendState::~GlBlendState() {
  leaving(core, this);
  core.release();
}

GlRasterizerState::GlRasterizerState(DeviceCore& core, const RasterizerDesc& desc)
    : RasterizerState(desc), core(core), gl(toGl(desc)) {
  core.addRef();
}

GlRasterizerState::~GlRasterizerState() {
  leaving(core, this);
  core.release();
}

GlDepthStencilState::GlDepthStencilState(DeviceCore& core, const DepthStencilDesc& desc)
    : DepthStencilState(desc), core(core), gl(toGl(desc)) {
  core.addRef();
}

GlDepthStencilState::~GlDepthStencilState() {
  leaving(core, this);
  core.release();
}

namespace {

// A stage may own one or two shader objects; a zero name marks the one that was never made, for
// example shaderAfterGeometry of a vertex shader.
void deleteStage(DeviceCore& core, const void* shader, GlShaderStage& part) {
  leaving(core, shader);
  core.forgetShader(shader);
  if (part.shader != 0) glDeleteShader(part.shader);
  if (part.shaderAfterGeometry != 0) glDeleteShader(part.shaderAfterGeometry);
}

}  // namespace

// The stage is taken by value and moved in, so its strings and interface are not copied again.
GlVertexShader::GlVertexShader(DeviceCore& core, GlShaderStage stage) : core(core), part(std::move(stage)) {
  core.addRef();
}

GlVertexShader::~GlVertexShader() {
  deleteStage(core, this, part);
  core.release();
}

GlGeometryShader::GlGeometryShader(DeviceCore& core, GlShaderStage stage) : core(core), part(std::move(stage)) {
  core.addRef();
}

GlGeometryShader::~GlGeometryShader() {
  deleteStage(core, this, part);
  core.release();
}

GlPixelShader::GlPixelShader(DeviceCore& core, GlShaderStage stage) : core(core), part(std::move(stage)) {
  core.addRef();
}

// A linear scan over the combined samplers, so a texture slot read with several samplers still
// matches on the first pair.
bool GlPixelShader::readsTextureSlot(uint32_t slot) const {
  // The translation lists every texture the entry point's code reaches, each with its sampler.
  for (const CombinedSampler& sampler : part.io.samplers) {
    if (sampler.textureSlot == slot) return true;
  }
  return false;
}

GlPixelShader::~GlPixelShader() {
  deleteStage(core, this, part);
  core.release();
}

GlInputLayout::GlInputLayout(DeviceCore& core, GLuint vertexArray, uint32_t slotMask)
    : core(core), slotMask(slotMask) {
  bindings.vertexArray = vertexArray;
  core.addRef();
  // The core keeps a pointer to this object's bindings member, so the layout must not move. The
  // destructor's forgetInputLayout runs before the vertex array is deleted.
  core.vertexArrays.push_back(&bindings);
}

GlInputLayout::~GlInputLayout() {
  leaving(core, this);
  core.forgetInputLayout(this);
  glDeleteVertexArrays(1, &bindings.vertexArray);
  core.release();
}

// Returns the shader name on success. On failure it deletes the shader and returns 0, a value GL
// never uses as a shader name, with the driver's log in log.
GLuint compileGlShader(GLenum type, const std::string& source, std::string& log) {
  const GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one byte, so data() points at writable storage even when the driver reports no log.
  std::string text2(static_cast<size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, length, nullptr, text2.data());
  // Copying through c_str() stops at the first NUL, dropping the terminator GL writes into the
  // buffer.
  log = text2.c_str();
  glDeleteShader(shader);
  return 0;
}

}  // namespace glowmere::gfx
