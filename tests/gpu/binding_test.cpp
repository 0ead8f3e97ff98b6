// Per-stage binding slots, combined samplers, and what clearState leaves bound.
#include "gpu_test_support.h"
#include "platform/gfx/device_core.h"

namespace glowmere::gpu_test {
namespace {

// Builds small textures, samplers and shaders on the shared device, and draws into a float target
// that the fixture keeps between the draws of one test.
class Binding : public GpuTest {
 protected:
  // A width × 1 RGBA32F texture of the given texels.
  static Target texture(const std::vector<float>& texels) {
    // Four floats make one RGBA32F texel: {10, 0, 0, 0} gives a 1-texel texture, and eight floats
    // give 2 texels.
    const auto width = static_cast<uint32_t>(texels.size() / 4);
    const gfx::Texture2DDesc desc{width, 1, 1, 1, gfx::Format::R32G32B32A32_FLOAT, gfx::bindShaderResource, 0};
    const gfx::SubresourceData data{texels.data(), 0, 0};
    gfx::Texture2D* created = nullptr;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
    // void. A failure is still reported, and the helper goes on.
    EXPECT_GE(device->createTexture2D(desc, &data, &created), 0);
    Target target;
    target.texture.reset(created);
    gfx::ShaderResourceView* view = nullptr;
    EXPECT_GE(device->createShaderResourceView(created, nullptr, &view), 0);
    target.shaderView.reset(view);
    return target;
  }

  static Ref<gfx::SamplerState> sampler(gfx::Filter filter, gfx::AddressMode address) {
    gfx::SamplerDesc desc;
    desc.filter = filter;
    // The texture has a single row, so it is the U wrap or clamp that the sampling tests see.
    desc.addressU = desc.addressV = desc.addressW = address;
    gfx::SamplerState* created = nullptr;
    EXPECT_GE(device->createSamplerState(desc, &created), 0);
    return Ref<gfx::SamplerState>(created);
  }

  // Draws the full-screen triangle into a 2 × 2 RGBA32F target and returns its top-left texel.
  std::vector<float> drawAndRead(const Shaders& program) {
    // The target is made on the first draw only and then kept, so a test's later clears and reads
    // find the same texture. A test may assign its own target first to have it used instead.
    if (!target.texture) target = colorTarget(2, 2, gfx::Format::R32G32B32A32_FLOAT);
    // -7 is never written by these shaders, so an untouched or blended pixel stands out.
    const float cleared[4] = {-7, -7, -7, -7};
    context->clearRenderTargetView(target.targetView.get(), cleared);
    bind(program);
    gfx::RenderTargetView* rtv = target.targetView.get();
    context->omSetRenderTargets(1, &rtv, nullptr);
    setViewport(2, 2);
    context->iaSetPrimitiveTopology(gfx::PrimitiveTopology::TriangleList);
    // Three vertices with no vertex buffer: the shaders build the full-screen triangle from
    // SV_VertexID.
    context->draw(3, 0);
    std::vector<float> pixels = readFloats(target.texture.get());
    // No shader here depends on the pixel position, so all four pixels are equal and the top-left
    // texel stands for them all.
    return {pixels.begin(), pixels.begin() + 4};
  }

  Target target;
};

// Both stages use t1 and b0 but get different objects. 10 and 20 reach the output through the
// vertex stage's interpolants; 30 and 40 come from the pixel stage's own bindings.
TEST_F(Binding, VertexAndPixelSlotsOfTheSameNumberAreSeparate) {
  const std::string source = std::string(R"(
Texture2D table : register(t1);
cbuffer Values : register(b0) { float4 value; };
struct Out { float4 position : SV_Position; float2 uv : TEXCOORD0; float2 fromVertex : TEXCOORD1; };
Out VS(uint id : SV_VertexID) {
  Out o;
  o.uv = float2((id << 1) & 2, id & 2);
  o.position = float4(o.uv * float2(2, -2) + float2(-1, 1), 0.5, 1);
  o.fromVertex = float2(table.Load(int3(0, 0, 0)).x, value.x);
  return o;
}
float4 PS(Out i) : SV_Target { return float4(i.fromVertex, table.Load(int3(0, 0, 0)).x, value.x); }
)");
  const Shaders program = shaders(source, "VS", "", "PS");
  const Target vertexTexture = texture({10, 0, 0, 0});
  const Target pixelTexture = texture({30, 0, 0, 0});
  const float vertexValue[4] = {20, 0, 0, 0};
  const float pixelValue[4] = {40, 0, 0, 0};
  const Ref<gfx::Buffer> vertexConstants = buffer(gfx::bindConstantBuffer, vertexValue, 16);
  const Ref<gfx::Buffer> pixelConstants = buffer(gfx::bindConstantBuffer, pixelValue, 16);
  gfx::ShaderResourceView* vertexViews[] = {vertexTexture.shaderView.get()};
  gfx::ShaderResourceView* pixelViews[] = {pixelTexture.shaderView.get()};
  gfx::Buffer* vertexBuffers[] = {vertexConstants.get()};
  gfx::Buffer* pixelBuffers[] = {pixelConstants.get()};
  context->vsSetShaderResources(1, 1, vertexViews);
  context->psSetShaderResources(1, 1, pixelViews);
  context->vsSetConstantBuffers(0, 1, vertexBuffers);
  context->psSetConstantBuffers(0, 1, pixelBuffers);
  EXPECT_EQ(drawAndRead(program), (std::vector<float>{10, 20, 30, 40}));

  // Replacing the pixel stage's buffer leaves the vertex stage's as it was.
  const float newValue[4] = {50, 0, 0, 0};
  // This rewrites only the pixel stage's buffer, so the vertex stage still reads 20.
  context->updateSubresource(pixelConstants.get(), 0, newValue, 0, 0);
  EXPECT_EQ(drawAndRead(program), (std::vector<float>{10, 20, 30, 50}));
}

// The ramp is 2 texels wide, with centres at u 0.25 and 0.75. u 0.375 lies a quarter of the way
// between them, so linear filtering gives 0.25 × 1 = 0.25. u 1.25 wraps to 0.25 (the first texel,
// 0) but clamps to the last texel (1).
TEST_F(Binding, OneTextureReadThroughTwoSamplers) {
  const std::string source = std::string(fullScreenVertexShader) + R"(
Texture2D ramp : register(t2);
SamplerState nearest : register(s0);
SamplerState smooth : register(s3);
float4 PS(FullScreenOut i) : SV_Target {
  // A quarter of the way from the first texel centre to the second one; and outside on the right.
  return float4(ramp.Sample(nearest, float2(0.375, 0.5)).x, ramp.Sample(smooth, float2(0.375, 0.5)).x,
                ramp.Sample(nearest, float2(1.25, 0.5)).x, ramp.Sample(smooth, float2(1.25, 0.5)).x);
}
)";
  const Shaders program = shaders(source, "FullScreenVS", "", "PS");
  const Target ramp = texture({0, 0, 0, 0, 1, 0, 0, 0});
  const Ref<gfx::SamplerState> nearest = sampler(gfx::Filter::MinMagMipPoint, gfx::AddressMode::Wrap);
  const Ref<gfx::SamplerState> smooth = sampler(gfx::Filter::MinMagMipLinear, gfx::AddressMode::Clamp);
  gfx::ShaderResourceView* views[] = {ramp.shaderView.get()};
  context->psSetShaderResources(2, 1, views);
  gfx::SamplerState* first[] = {nearest.get()};
  gfx::SamplerState* second[] = {smooth.get()};
  // The texture sits in t2, while the samplers sit in s0 and s3. Texture and sampler slots are
  // numbered apart, and the shader pairs them at each Sample call.
  context->psSetSamplers(0, 1, first);
  context->psSetSamplers(3, 1, second);
  const std::vector<float> texel = drawAndRead(program);
  EXPECT_FLOAT_EQ(texel[0], 0.0f) << "point sampling takes the first texel";
  EXPECT_NEAR(texel[1], 0.25f, 1e-3f) << "linear sampling blends the two";
  EXPECT_FLOAT_EQ(texel[2], 0.0f) << "wrapping: 1.25 reads the first texel";
  EXPECT_FLOAT_EQ(texel[3], 1.0f) << "clamping: 1.25 reads the last texel";
}

TEST_F(Binding, ClearStateUnbindsEverything) {
  const std::string source = std::string(fullScreenVertexShader) + R"(
Texture2D ramp : register(t0);
SamplerState wrap : register(s0);
float4 PS(FullScreenOut i) : SV_Target { return float4(1, ramp.Sample(wrap, float2(1.25, 0.5)).x, 0, 1); }
)";
  const Shaders program = shaders(source, "FullScreenVS", "", "PS");
  const Target ramp = texture({0, 0, 0, 0, 1, 0, 0, 0});
  const Ref<gfx::SamplerState> wrap = sampler(gfx::Filter::MinMagMipPoint, gfx::AddressMode::Wrap);
  gfx::BlendDesc additive;
  // Colour and alpha are both added with factor one. The shader's (1, 0, 0, 1), with the wrapped
  // read giving texel 0, added to the clear of -7 gives (-6, -7, -7, -6).
  additive.renderTarget[0] = {true, gfx::Blend::One, gfx::Blend::One, gfx::BlendOp::Add,
                              gfx::Blend::One, gfx::Blend::One, gfx::BlendOp::Add, gfx::colorWriteAll};
  gfx::BlendState* blend = nullptr;
  ASSERT_GE(device->createBlendState(additive, &blend), 0);
  const Ref<gfx::BlendState> blendState(blend);

  auto bindAll = [&] {
    gfx::ShaderResourceView* views[] = {ramp.shaderView.get()};
    gfx::SamplerState* samplers[] = {wrap.get()};
    context->psSetShaderResources(0, 1, views);
    context->psSetSamplers(0, 1, samplers);
    context->omSetBlendState(blend, nullptr, 0xFFFFFFFFu);
  };
  bindAll();
  EXPECT_EQ(drawAndRead(program), (std::vector<float>{-6, -7, -7, -6})) << "added to the clear colour";

  // After clearState, a draw without targets or shaders changes nothing.
  context->clearState();
  const float cleared[4] = {-7, -7, -7, -7};
  context->clearRenderTargetView(target.targetView.get(), cleared);
  // After clearState nothing is bound as a target, so this draw writes nowhere and the texel keeps
  // its -7.
  context->draw(3, 0);
  EXPECT_EQ(readFloats(target.texture.get())[0], -7.0f);

  // Only targets and shaders bound again: no blending, the default (clamping) sampler, and the
  // texture unbound, which reads as zero.
  EXPECT_EQ(drawAndRead(program), (std::vector<float>{1, 0, 0, 1}));

  // The texture bound again with the default sampler: clamped, so the last texel.
  gfx::ShaderResourceView* views[] = {ramp.shaderView.get()};
  context->psSetShaderResources(0, 1, views);
  // With the default clamping sampler, u 1.25 reads the last texel, which is 1.
  EXPECT_EQ(drawAndRead(program), (std::vector<float>{1, 1, 0, 1}));

  // Rebinding the same objects gives the first result again, so clearState only unbound them and
  // left the objects usable.
  bindAll();
  EXPECT_EQ(drawAndRead(program), (std::vector<float>{-6, -7, -7, -6}));
}

TEST_F(Binding, AConstantBufferSlotWithNothingBoundReadsAsZeros) {
  // Every stage reads a constant buffer that is bound in some draws only: where nothing is bound
  // (never, or set to none later, or after clearState) the values read are zeros.
  const std::string source = R"(
cbuffer VertexValues : register(b2) { float4 fromVertex; };
cbuffer GeometryValues : register(b5) { float4 fromGeometry; };
cbuffer PixelValues : register(b1) { float4 fromPixel; float4 beyondTheFirst[3]; };
struct Out { float4 position : SV_Position; float4 values : TEXCOORD0; };
Out VS(uint id : SV_VertexID) {
  float2 uv = float2((id << 1) & 2, id & 2);
  Out o;
  o.position = float4(uv * float2(2, -2) + float2(-1, 1), 0.5, 1);
  o.values = float4(fromVertex.x, 0, 0, 0);
  return o;
}
[maxvertexcount(3)]
void GS(triangle Out input[3], inout TriangleStream<Out> stream) {
  for (int i = 0; i < 3; ++i) {
    Out o = input[i];
    o.values.y = fromGeometry.y;
    stream.Append(o);
  }
}
float4 PS(Out i) : SV_Target { return float4(i.values.xy, fromPixel.z, beyondTheFirst[2].w); }
)";
  const Shaders program = shaders(source, "VS", "GS", "PS");
  const float ones[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  // 16 floats make 64 bytes. That fills PixelValues exactly (four float4), so beyondTheFirst[2].w
  // is the buffer's last float.
  const Ref<gfx::Buffer> filled = buffer(gfx::bindConstantBuffer, ones, sizeof ones);
  gfx::Buffer* some[] = {filled.get()};
  gfx::Buffer* none[] = {nullptr};

  // Reading a block with no buffer behind it is undefined in GL (some drivers happen to give
  // zeros), so the slots the draw read must also have a buffer behind them, large enough for
  // the blocks.
  auto expectBuffersBehindTheSlots = [](const char* when) {
    // The flat GL binding is stage × uniformBindingsPerStage + slot. The stage order is taken from
    // the shader's registers: vertex b2 is stage 0, geometry b5 is stage 1, pixel b1 is stage 2.
    const uint32_t bindings[] = {0 * gfx::uniformBindingsPerStage + 2, 1 * gfx::uniformBindingsPerStage + 5,
                                 2 * gfx::uniformBindingsPerStage + 1};
    for (const uint32_t binding : bindings) {
      GLint name = 0;
      // The indexed query returns the name of the buffer at that binding point; 0 means no buffer
      // is bound there.
      glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, binding, &name);
      ASSERT_NE(name, 0) << when << ": binding " << binding;
      GLint size = 0;
      glGetNamedBufferParameteriv(static_cast<GLuint>(name), GL_BUFFER_SIZE, &size);
      // 64 bytes is the size of the largest block, PixelValues.
      EXPECT_GE(size, 64) << when << ": binding " << binding;
    }
  };
  EXPECT_EQ(drawAndRead(program), (std::vector<float>{0, 0, 0, 0})) << "never bound";
  expectBuffersBehindTheSlots("never bound");
  context->vsSetConstantBuffers(2, 1, some);
  context->gsSetConstantBuffers(5, 1, some);
  context->psSetConstantBuffers(1, 1, some);
  EXPECT_EQ(drawAndRead(program), (std::vector<float>{1, 1, 1, 1})) << "bound";
  context->gsSetConstantBuffers(5, 1, none);
  context->psSetConstantBuffers(1, 1, none);
  // Only the vertex stage keeps its buffer, so x alone is 1.
  EXPECT_EQ(drawAndRead(program), (std::vector<float>{1, 0, 0, 0})) << "set to none";
  context->clearState();
  EXPECT_EQ(drawAndRead(program), (std::vector<float>{0, 0, 0, 0})) << "after clearState";
  expectBuffersBehindTheSlots("after clearState");
}

TEST_F(Binding, AReleasedObjectIsUnbound) {
  const std::string source = std::string(fullScreenVertexShader) + R"(
Texture2D value : register(t0);
float4 PS(FullScreenOut i) : SV_Target { return float4(1, value.Load(int3(0, 0, 0)).x, 0, 1); }
)";
  const Shaders program = shaders(source, "FullScreenVS", "", "PS");
  Target texel = texture({5, 0, 0, 0});
  gfx::ShaderResourceView* views[] = {texel.shaderView.get()};
  context->psSetShaderResources(0, 1, views);
  EXPECT_EQ(drawAndRead(program), (std::vector<float>{1, 5, 0, 1}));
  // Assigning an empty Target drops the texture and view that slot 0 still names. The next draw
  // reads them as unbound, so the load gives 0.
  texel = Target{};  // released while bound
  EXPECT_EQ(drawAndRead(program), (std::vector<float>{1, 0, 0, 1}));
}

TEST_F(Binding, AResourceBeingDrawnIntoReadsAsUnbound) {
  const std::string source = std::string(fullScreenVertexShader) + R"(
Texture2D self : register(t0);
float4 PS(FullScreenOut i) : SV_Target { return float4(1, self.Load(int3(0, 0, 0)).x + 2, 0, 1); }
)";
  const Shaders program = shaders(source, "FullScreenVS", "", "PS");
  // The target is assigned before drawAndRead, so that helper keeps it rather than making its own.
  // The texture is therefore both drawn into and bound as t0.
  target = colorTarget(2, 2, gfx::Format::R32G32B32A32_FLOAT);
  gfx::ShaderResourceView* views[] = {target.shaderView.get()};
  context->psSetShaderResources(0, 1, views);
  // The load reads 0 rather than the cleared -7, so y is 0 + 2.
  EXPECT_EQ(drawAndRead(program), (std::vector<float>{1, 2, 0, 1}));
}

}  // namespace
}  // namespace glowmere::gpu_test
