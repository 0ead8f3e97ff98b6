// CPU cost per draw through the graphics layer, and of the same draws issued as plain OpenGL calls
// in the same run, on the headless device. Each draw changes what a scene draw typically changes:
// the object's constant buffer (uploaded whole), the pixel shader, the texture, the blend state
// and the depth test. The draws are tiny (two triangles into an 8 × 8 target), so that the
// driver's own per-draw work is as small as it gets next to the cost of issuing them.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <string>

#include "platform/gfx/device_core.h"
#include "platform/gfx/device_creation.h"
#include "platform/gfx/shader_compiler.h"

namespace {

using namespace glowmere;

// One HLSL source is compiled three times with different entry points; PS and OtherPS differ only
// in multiplying or adding the colour, so switching pixel shader between draws changes the program
// but not the resources it reads.
constexpr const char* hlslSource = R"(
cbuffer Object : register(b0) { row_major float4x4 world; float4 colour; };
Texture2D image : register(t0);
SamplerState linearSampler : register(s0);
struct In { float2 position : POSITION; };
struct Out { float4 position : SV_Position; float2 uv : TEXCOORD0; };
Out VS(In i) { Out o; o.position = mul(float4(i.position, 0.5, 1), world); o.uv = i.position; return o; }
float4 PS(Out i) : SV_Target { return image.Sample(linearSampler, i.uv) * colour; }
float4 OtherPS(Out i) : SV_Target { return image.Sample(linearSampler, i.uv) + colour; }
)";

// The GLSL counterpart for RawScene. The std140 block is a mat4 then a vec4, 80 bytes, the same
// layout as ObjectConstants. HLSL's row_major mul(v, world) and GLSL's world * v both take element
// 12 as the x offset.
constexpr const char* glslVertex = R"(#version 450
layout(binding = 0, std140) uniform Object { mat4 world; vec4 colour; } object;
layout(location = 0) in vec2 position;
out vec2 uv;
void main() { gl_Position = object.world * vec4(position, 0.5, 1); uv = position; }
)";
// Multiplies the sample by the colour, like PS.
constexpr const char* glslPixel = R"(#version 450
layout(binding = 0, std140) uniform Object { mat4 world; vec4 colour; } object;
layout(binding = 0) uniform sampler2D image;
in vec2 uv;
layout(location = 0) out vec4 result;
void main() { result = texture(image, uv) * object.colour; }
)";
// Adds the colour, like OtherPS, so programs[0] and programs[1] really differ.
constexpr const char* glslOtherPixel = R"(#version 450
layout(binding = 0, std140) uniform Object { mat4 world; vec4 colour; } object;
layout(binding = 0) uniform sampler2D image;
in vec2 uv;
layout(location = 0) out vec4 result;
void main() { result = texture(image, uv) + object.colour; }
)";

// Twenty floats, 80 bytes, uploaded whole on every draw by both scenes.
struct ObjectConstants {
  float world[16];
  float colour[4];
};

// Draws cycle through this many constant buffers: the draw index modulo 4 picks one.
constexpr int objectCount = 4;
// Four corners of two floats each, hence the stride of 8 and the two-float position format; the
// shaders also use them as texture coordinates.
const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
// Two triangles over the four corners: six 16-bit indices, matching drawIndexed(6) and
// GL_UNSIGNED_SHORT.
const uint16_t indices[] = {0, 1, 2, 1, 3, 2};
// A 2 × 2 RGBA8 image, 16 bytes, uploaded into both textures of each scene.
const uint8_t texels[] = {255, 255, 255, 255, 128, 128, 128, 255, 64, 64, 64, 255, 0, 0, 0, 255};

// Puts 0.5 on the diagonal (elements 0, 5, 10 and 15) and 0.1 × object in element 12. For object
// 2, the corner (1, 1) becomes clip (0.7, 0.5, 0.25, 0.5). The colour is red at full alpha.
ObjectConstants constantsFor(int object) {
  ObjectConstants constants{};
  for (int i = 0; i < 4; ++i) constants.world[i * 5] = 0.5f;
  constants.world[12] = 0.1f * static_cast<float>(object);
  constants.colour[0] = constants.colour[3] = 1.0f;
  return constants;
}

// The layer's objects for the draws.
struct LayerScene {
  gfx::Device* device = nullptr;
  gfx::DeviceContext* context = nullptr;
  gfx::VertexShader* vertexShader = nullptr;
  // Entries of pixelShaders, textures, blends and depths are indexed by a draw's variant, 0 or 1;
  // constants is indexed by the object.
  gfx::PixelShader* pixelShaders[2] = {};
  gfx::InputLayout* layout = nullptr;
  gfx::Buffer* vertexBuffer = nullptr;
  gfx::Buffer* indexBuffer = nullptr;
  gfx::Buffer* constants[objectCount] = {};
  gfx::ShaderResourceView* textures[2] = {};
  gfx::SamplerState* sampler = nullptr;
  gfx::BlendState* blends[2] = {};
  gfx::DepthStencilState* depths[2] = {};
  gfx::RenderTargetView* target = nullptr;
  gfx::DepthStencilView* depth = nullptr;

  // Builds everything on its own software headless device. It returns false if the device or a
  // shader compile fails. Of the objects it creates, the final check looks only at the render
  // target, the depth view, the input layout and the second pixel shader.
  bool create() {
    if (gfx::createHeadlessDevice(gfx::DriverType::Software, &device, &context) < 0) return false;
    gfx::ShaderCode* code = nullptr;
    std::string messages;
    const char* pixelEntries[] = {"PS", "OtherPS"};
    for (int i = 0; i < 2; ++i) {
      // The same code pointer is filled once per entry point and released before the next compile
      // reuses it.
      if (gfx::compileShaderSource(hlslSource, "bench.fx", pixelEntries[i], "ps_5_0", &code, messages) < 0) return false;
      device->createPixelShader(code, &pixelShaders[i]);
      code->release();
    }
    // The vertex code stays alive until after createInputLayout, which takes it as an argument, so
    // its release comes only after the layout is made.
    if (gfx::compileShaderSource(hlslSource, "bench.fx", "VS", "vs_5_0", &code, messages) < 0) return false;
    device->createVertexShader(code, &vertexShader);
    // A single two-float POSITION element at offset 0 in slot 0, matching the quad's layout.
    const gfx::InputElementDesc element{"POSITION", 0, gfx::Format::R32G32_FLOAT, 0, 0};
    device->createInputLayout(&element, 1, code, &layout);
    code->release();
    const gfx::SubresourceData vertexData{quad, 0, 0};
    device->createBuffer(gfx::BufferDesc{sizeof(quad), gfx::bindVertexBuffer}, &vertexData, &vertexBuffer);
    const gfx::SubresourceData indexData{indices, 0, 0};
    device->createBuffer(gfx::BufferDesc{sizeof(indices), gfx::bindIndexBuffer}, &indexData, &indexBuffer);
    // Created without data: every draw uploads its object's constants before binding them.
    for (auto& buffer : constants) {
      device->createBuffer(gfx::BufferDesc{sizeof(ObjectConstants), gfx::bindConstantBuffer}, nullptr, &buffer);
    }
    // Two textures with the same contents but separate views, so that each draw still switches the
    // bound texture.
    for (auto& view : textures) {
      gfx::Texture2D* texture = nullptr;
      const gfx::SubresourceData data{texels, 0, 0};
      device->createTexture2D(gfx::Texture2DDesc{2, 2, 1, 1, gfx::Format::R8G8B8A8_UNORM, gfx::bindShaderResource, 0},
                              &data, &texture);
      device->createShaderResourceView(texture, nullptr, &view);
      texture->release();
    }
    device->createSamplerState(gfx::SamplerDesc{}, &sampler);
    gfx::BlendDesc blend;
    device->createBlendState(blend, &blends[0]);
    // blends[0] uses the default description; blends[1] does source-alpha blending, the same
    // function RawScene sets once with glBlendFuncSeparate.
    blend.renderTarget[0] = {true, gfx::Blend::SrcAlpha, gfx::Blend::InvSrcAlpha, gfx::BlendOp::Add,
                             gfx::Blend::One, gfx::Blend::Zero, gfx::BlendOp::Add, gfx::colorWriteAll};
    device->createBlendState(blend, &blends[1]);
    gfx::DepthStencilDesc depthDesc;
    device->createDepthStencilState(depthDesc, &depths[0]);
    // The two depth states differ only in their comparison, and draw alternates between them.
    depthDesc.depthFunc = gfx::ComparisonFunc::LessEqual;
    device->createDepthStencilState(depthDesc, &depths[1]);
    gfx::Texture2D* colour = nullptr;
    device->createTexture2D(gfx::Texture2DDesc{8, 8, 1, 1, gfx::Format::R8G8B8A8_UNORM, gfx::bindRenderTarget, 0},
                            nullptr, &colour);
    device->createRenderTargetView(colour, nullptr, &target);
    colour->release();
    gfx::Texture2D* depthTexture = nullptr;
    device->createTexture2D(gfx::Texture2DDesc{8, 8, 1, 1, gfx::Format::D32_FLOAT, gfx::bindDepthStencil, 0},
                            nullptr, &depthTexture);
    device->createDepthStencilView(depthTexture, nullptr, &depth);
    depthTexture->release();
    // Only these four objects are checked; the earlier create calls' results are not looked at one
    // by one.
    return target != nullptr && depth != nullptr && layout != nullptr && pixelShaders[1] != nullptr;
  }

  // What a scene draw does: bind the effect's whole pipeline for one object, upload its
  // constants, draw.
  void draw(int index, const ObjectConstants& values) {
    // With objectCount even, the object's parity equals the variant: index 5 gives object 1 and
    // variant 1 (buffer 1, OtherPS, texture 1, blending, LessEqual), so objects 0 and 2 always use
    // variant 0.
    const int object = index % objectCount;
    const int variant = index & 1;
    // The upload comes before the binds; it replaces the whole 80-byte buffer.
    context->updateSubresource(constants[object], 0, &values, 0, 0);
    // Unlike RawScene, this sets every stage on each draw, including state equal to the last
    // draw's, so the timing includes whatever the layer does with repeated binds.
    context->iaSetInputLayout(layout);
    const uint32_t stride = 8;
    const uint32_t offset = 0;
    context->iaSetVertexBuffers(0, 1, &vertexBuffer, &stride, &offset);
    context->iaSetIndexBuffer(indexBuffer, gfx::Format::R16_UINT, 0);
    context->iaSetPrimitiveTopology(gfx::PrimitiveTopology::TriangleList);
    context->vsSetShader(vertexShader);
    context->gsSetShader(nullptr);
    context->psSetShader(pixelShaders[variant]);
    // The same buffer goes to both stages because both shaders read the cbuffer at b0.
    context->vsSetConstantBuffers(0, 1, &constants[object]);
    context->psSetConstantBuffers(0, 1, &constants[object]);
    context->psSetShaderResources(0, 1, &textures[variant]);
    context->psSetSamplers(0, 1, &sampler);
    // No blend factor and an all-ones sample mask.
    context->omSetBlendState(blends[variant], nullptr, 0xFFFFFFFFu);
    context->omSetDepthStencilState(depths[variant], 0);
    context->drawIndexed(6, 0, 0);
  }

  // Kept out of draw because the targets never change between draws; it must run after clearState
  // and before the first draw.
  void bindTargets() {
    context->omSetRenderTargets(1, &target, depth);
    const gfx::Viewport viewport{0, 0, 8, 8, 0, 1};
    context->rsSetViewports(1, &viewport);
  }
};

// The same draws as plain GL calls, on a second headless device's context: only what changes
// between draws is set, as a hand-written renderer would.
struct RawScene {
  // A second device, so that the two scenes' GL state stays apart; each benchmark makes its own
  // context current before drawing.
  gfx::Device* device = nullptr;
  gfx::DeviceContext* context = nullptr;
  GLuint programs[2] = {};
  GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
  GLuint constants[objectCount] = {};
  GLuint textures[2] = {};
  GLuint sampler = 0, framebuffer = 0, colour = 0, depth = 0;

  // Compiles and returns the name; create deletes it after linking.
  static GLuint shader(GLenum type, const char* source) {
    const GLuint name = glCreateShader(type);
    glShaderSource(name, 1, &source, nullptr);
    glCompileShader(name);
    return name;
  }

  // Makes the context current before any GL call. State that draw never changes is set here once:
  // the framebuffer, viewport, depth test, vertex array, blend function and sampler.
  bool create() {
    if (gfx::createHeadlessDevice(gfx::DriverType::Software, &device, &context) < 0) return false;
    device->core().ensureCurrent();
    const GLuint vertex = shader(GL_VERTEX_SHADER, glslVertex);
    const char* pixels[] = {glslPixel, glslOtherPixel};
    // Both programs share one vertex shader. Deleting the shaders after linking only flags them in
    // GL, and the linked programs keep working.
    for (int i = 0; i < 2; ++i) {
      const GLuint pixel = shader(GL_FRAGMENT_SHADER, pixels[i]);
      programs[i] = glCreateProgram();
      glAttachShader(programs[i], vertex);
      glAttachShader(programs[i], pixel);
      glLinkProgram(programs[i]);
      glDeleteShader(pixel);
    }
    glDeleteShader(vertex);
    // Vertex and index storage gets no flags because it is never written again; the constant
    // buffers need GL_DYNAMIC_STORAGE_BIT for glNamedBufferSubData to update them.
    glCreateBuffers(1, &vertexBuffer);
    glNamedBufferStorage(vertexBuffer, sizeof(quad), quad, 0);
    glCreateBuffers(1, &indexBuffer);
    glNamedBufferStorage(indexBuffer, sizeof(indices), indices, 0);
    glCreateVertexArrays(1, &vertexArray);
    // Attribute 0 reads two floats from binding 0 at stride 8. Since the index buffer is attached
    // to the vertex array, binding the array also binds the indices.
    glVertexArrayAttribFormat(vertexArray, 0, 2, GL_FLOAT, GL_FALSE, 0);
    glVertexArrayAttribBinding(vertexArray, 0, 0);
    glEnableVertexArrayAttrib(vertexArray, 0);
    glVertexArrayVertexBuffer(vertexArray, 0, vertexBuffer, 0, 8);
    glVertexArrayElementBuffer(vertexArray, indexBuffer);
    glCreateBuffers(objectCount, constants);
    for (GLuint buffer : constants) glNamedBufferStorage(buffer, sizeof(ObjectConstants), nullptr, GL_DYNAMIC_STORAGE_BIT);
    glCreateTextures(GL_TEXTURE_2D, 2, textures);
    for (GLuint texture : textures) {
      glTextureStorage2D(texture, 1, GL_RGBA8, 2, 2);
      glTextureSubImage2D(texture, 0, 0, 0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    }
    glCreateSamplers(1, &sampler);
    // A linear filter without mipmaps, since the textures have one level; bound once to unit 0,
    // the unit draw binds textures to.
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glBindSampler(0, sampler);
    glCreateTextures(GL_TEXTURE_2D, 1, &colour);
    glTextureStorage2D(colour, 1, GL_RGBA8, 8, 8);
    glCreateTextures(GL_TEXTURE_2D, 1, &depth);
    glTextureStorage2D(depth, 1, GL_DEPTH_COMPONENT32F, 8, 8);
    glCreateFramebuffers(1, &framebuffer);
    glNamedFramebufferTexture(framebuffer, GL_COLOR_ATTACHMENT0, colour, 0);
    glNamedFramebufferTexture(framebuffer, GL_DEPTH_ATTACHMENT, depth, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, 8, 8);
    // Depth testing stays on; draw only changes the comparison. Likewise it only turns GL_BLEND on
    // or off around this blend function.
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(vertexArray);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ZERO);
    return glCheckNamedFramebufferStatus(framebuffer, GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }

  // Picks the object and variant as LayerScene::draw does, but sets only what can differ between
  // draws.
  void draw(int index, const ObjectConstants& values) {
    const int object = index % objectCount;
    const int variant = index & 1;
    glNamedBufferSubData(constants[object], 0, sizeof(values), &values);
    glUseProgram(programs[variant]);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, constants[object]);
    glBindTextureUnit(0, textures[variant]);
    if (variant != 0) {
      glEnable(GL_BLEND);
    } else {
      glDisable(GL_BLEND);
    }
    glDepthFunc(variant != 0 ? GL_LEQUAL : GL_LESS);
    // The nullptr is an offset of 0 into the vertex array's index buffer.
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
  }
};

// Created in main before any benchmark runs and kept for the whole process.
LayerScene* layerScene = nullptr;
RawScene* rawScene = nullptr;

// Makes its scene's context current, then resets the layer's state and rebinds the targets. The
// constants are built before the loop, so only draw is timed.
void layerDraws(benchmark::State& state) {
  layerScene->device->core().ensureCurrent();
  layerScene->context->clearState();
  layerScene->bindTargets();
  ObjectConstants values[objectCount];
  for (int i = 0; i < objectCount; ++i) values[i] = constantsFor(i);
  int index = 0;
  for (auto _ : state) {
    layerScene->draw(index, values[index % objectCount]);
    ++index;
  }
  // Finishes the queued draws before returning, so they don't run on into the next benchmark.
  glFinish();
  // One draw per iteration, so the report gives draws per second.
  state.SetItemsProcessed(state.iterations());
}

// Needs no reset: the state create set is left in place by draw.
void rawDraws(benchmark::State& state) {
  rawScene->device->core().ensureCurrent();
  ObjectConstants values[objectCount];
  for (int i = 0; i < objectCount; ++i) values[i] = constantsFor(i);
  int index = 0;
  for (auto _ : state) {
    rawScene->draw(index, values[index % objectCount]);
    ++index;
  }
  glFinish();
  state.SetItemsProcessed(state.iterations());
}

// Each benchmark runs for at least two seconds; rawDraws is registered first.
BENCHMARK(rawDraws)->MinTime(2.0);
BENCHMARK(layerDraws)->MinTime(2.0);

}  // namespace

// Both scenes are built before any benchmark. If either fails, nothing runs and the exit code is
// 1.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  layerScene = new LayerScene;
  rawScene = new RawScene;
  if (!layerScene->create() || !rawScene->create()) {
    std::fprintf(stderr, "cannot set up the benchmark scenes\n");
    return 1;
  }
  // One draw each first, so that programs are linked and compiled before anything is timed.
  layerScene->device->core().ensureCurrent();
  layerScene->bindTargets();
  // Indices 0 and 1 are the two variants, so both shaders, textures, blend states and depth states
  // are used once.
  layerScene->draw(0, constantsFor(0));
  layerScene->draw(1, constantsFor(1));
  // Finishes the layer's work before the other context is made current.
  glFinish();
  rawScene->device->core().ensureCurrent();
  // No target binding is needed here: RawScene::create already bound its framebuffer.
  rawScene->draw(0, constantsFor(0));
  rawScene->draw(1, constantsFor(1));
  glFinish();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
