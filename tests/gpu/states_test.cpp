// Blend, depth and rasterizer states and the border colour of samplers.
#include <cmath>

#include "gpu_test_support.h"

namespace glowmere::gpu_test {
namespace {

// Writes colour to target 0 and colour × 2 to target 1, at the depth given.
constexpr const char* flatSource = R"(
cbuffer Draw : register(b0) { float4 colour; float4 depth; };
float4 VS(uint id : SV_VertexID) : SV_Position {
  float2 uv = float2((id << 1) & 2, id & 2);
  return float4(uv * float2(2, -2) + float2(-1, 1), depth.x, 1);
}
struct Targets { float4 first : SV_Target0; float4 second : SV_Target1; };
Targets PS(float4 position : SV_Position) {
  Targets o;
  o.first = colour;
  o.second = colour * 2;
  return o;
}
)";

// Each test gets the flat shader pair, two 2×2 colour targets and a 2×2 depth target. clear fills
// them, draw sets up the whole pipeline and covers every pixel with one triangle, and texel and
// depthAt read back the first texel.
class States : public GpuTest {
 protected:
  void SetUp() override {
    GpuTest::SetUp();
    program = shaders(flatSource, "VS", "", "PS");
    // Both colour targets hold 32-bit floats, so blended results above 1, such as 2.5, are stored
    // unclamped and can be compared with EXPECT_EQ.
    first = colorTarget(2, 2, gfx::Format::R32G32B32A32_FLOAT);
    second = colorTarget(2, 2, gfx::Format::R32G32B32A32_FLOAT);
    depth = depthTarget(2, 2);
  }

  // Both colour targets get the same colour, so every blend case starts from one background; the
  // stencil is cleared to 0.
  void clear(const float (&colour)[4], float depthValue) {
    context->clearRenderTargetView(first.targetView.get(), colour);
    context->clearRenderTargetView(second.targetView.get(), colour);
    context->clearDepthStencilView(depth.depthView.get(), gfx::clearDepth, depthValue, 0);
  }

  void draw(const float (&colour)[4], float z) {
    // Laid out as the shader's Draw buffer: colour fills the first float4 and z goes to depth.x,
    // with the rest of the second float4 zero.
    const float values[8] = {colour[0], colour[1], colour[2], colour[3], z, 0, 0, 0};
    constants = buffer(gfx::bindConstantBuffer, values, sizeof(values));
    bind(program);
    gfx::Buffer* buffers[] = {constants.get()};
    context->vsSetConstantBuffers(0, 1, buffers);
    context->psSetConstantBuffers(0, 1, buffers);
    gfx::RenderTargetView* targets[] = {first.targetView.get(), second.targetView.get()};
    // SV_Target0 lands in first and SV_Target1 in second; the depth view is bound so the depth and
    // rasterizer states have something to act on.
    context->omSetRenderTargets(2, targets, depth.depthView.get());
    setViewport(2, 2);
    context->iaSetPrimitiveTopology(gfx::PrimitiveTopology::TriangleList);
    // No vertex buffer is used: ids 0, 1 and 2 become positions (-1, 1), (3, 1) and (-1, -3), one
    // triangle that covers the whole viewport at depth z.
    context->draw(3, 0);
  }

  // The draw is uniform, so the RGBA of texel 0, the first four floats, stands for every pixel.
  std::vector<float> texel(const Target& target) {
    std::vector<float> texels = readFloats(target.texture.get());
    return {texels.begin(), texels.begin() + 4};
  }
  float depthAt(int index) { return readFloats(depth.texture.get())[static_cast<size_t>(index)]; }

  Shaders program;
  Target first, second, depth;
  Ref<gfx::Buffer> constants;
};

// Blending on, the same factors for colour and alpha, both added, all channels written.
gfx::RenderTargetBlendDesc blendOf(gfx::Blend source, gfx::Blend destination) {
  return gfx::RenderTargetBlendDesc{true, source, destination, gfx::BlendOp::Add, source, destination,
                                    gfx::BlendOp::Add, gfx::colorWriteAll};
}

// Each case builds a blend state, redraws over a fresh background and checks both targets. In the
// alpha case, with source alpha 0.5, green is 0.25 × 0.5 + 0.5 × 0.5 = 0.375 and alpha is 0.5 ×
// 0.5 + 1 × 0.5 = 0.75. The write-mask case has blending off and takes only red and alpha from the
// draw, so green and blue stay 0.5.
TEST_F(States, BlendStates) {
  using gfx::Blend;
  struct Case {
    const char* name;
    gfx::RenderTargetBlendDesc target0;
    gfx::RenderTargetBlendDesc others;
    bool independent;
    std::vector<float> first;
    std::vector<float> second;
  };
  // Drawn: (0.5, 0.25, 1, 0.5) to target 0 and twice that to target 1, over (0.5, 0.5, 0.5, 1).
  const Case cases[] = {
      {"opaque", blendOf(Blend::One, Blend::Zero), blendOf(Blend::One, Blend::Zero), true,
       {0.5f, 0.25f, 1, 0.5f}, {1, 0.5f, 2, 1}},
      {"additive", blendOf(Blend::One, Blend::One), blendOf(Blend::One, Blend::One), true,
       {1, 0.75f, 1.5f, 1.5f}, {1.5f, 1, 2.5f, 2}},
      {"alpha on target 0, opaque on the others", blendOf(Blend::SrcAlpha, Blend::InvSrcAlpha),
       blendOf(Blend::One, Blend::Zero), true, {0.5f, 0.375f, 0.75f, 0.75f}, {1, 0.5f, 2, 1}},
      {"without independent blending target 0 applies to all", blendOf(Blend::One, Blend::One),
       blendOf(Blend::One, Blend::Zero), false, {1, 0.75f, 1.5f, 1.5f}, {1.5f, 1, 2.5f, 2}},
      {"write mask", {false, Blend::One, Blend::Zero, gfx::BlendOp::Add, Blend::One, Blend::Zero,
                      gfx::BlendOp::Add, gfx::colorWriteRed | gfx::colorWriteAlpha},
       blendOf(Blend::One, Blend::Zero), true, {0.5f, 0.5f, 0.5f, 0.5f}, {1, 0.5f, 2, 1}},
  };
  const float background[4] = {0.5f, 0.5f, 0.5f, 1};
  const float colour[4] = {0.5f, 0.25f, 1, 0.5f};
  for (const Case& c : cases) {
    gfx::BlendDesc desc;
    // When false, only renderTarget[0] counts; the fourth case gives the others opaque blending
    // and still expects additive results on target 1.
    desc.independentBlendEnable = c.independent;
    desc.renderTarget[0] = c.target0;
    for (uint32_t i = 1; i < gfx::maxRenderTargets; ++i) desc.renderTarget[i] = c.others;
    gfx::BlendState* state = nullptr;
    ASSERT_GE(device->createBlendState(desc, &state), 0);
    clear(background, 1);
    // None of these cases uses a blend factor; the all-ones sample mask keeps every sample.
    context->omSetBlendState(state, nullptr, 0xFFFFFFFFu);
    draw(colour, 0.5f);
    EXPECT_EQ(texel(first), c.first) << c.name;
    EXPECT_EQ(texel(second), c.second) << c.name;
    state->release();
  }
}

// Source times factor plus none of the destination: drawing white yields the factor itself, (0.25,
// 0.5, 0.75, 1).
TEST_F(States, BlendFactor) {
  gfx::BlendDesc desc;
  desc.renderTarget[0] = blendOf(gfx::Blend::BlendFactor, gfx::Blend::Zero);
  gfx::BlendState* state = nullptr;
  ASSERT_GE(device->createBlendState(desc, &state), 0);
  const float background[4] = {0, 0, 0, 0};
  const float colour[4] = {1, 1, 1, 1};
  const float factor[4] = {0.25f, 0.5f, 0.75f, 1};
  clear(background, 1);
  context->omSetBlendState(state, factor, 0xFFFFFFFFu);
  draw(colour, 0.5f);
  EXPECT_EQ(texel(first), (std::vector<float>{0.25f, 0.5f, 0.75f, 1}));
  state->release();
}

// The red channel tells whether the white triangle passed over the black background, and the depth
// read tells whether it was also written. With depth disabled the triangle is drawn whatever the
// comparison, yet depth stays 0.5 even though writes are set to All.
TEST_F(States, DepthStates) {
  struct Case {
    const char* name;
    bool enable;
    gfx::DepthWriteMask write;
    gfx::ComparisonFunc func;
    float z;
    bool drawn;
    float depthAfter;
  };
  using gfx::ComparisonFunc;
  using gfx::DepthWriteMask;
  // The depth buffer holds 0.5 before each draw.
  const Case cases[] = {
      {"less, nearer", true, DepthWriteMask::All, ComparisonFunc::Less, 0.25f, true, 0.25f},
      {"less, farther", true, DepthWriteMask::All, ComparisonFunc::Less, 0.75f, false, 0.5f},
      {"less, equal", true, DepthWriteMask::All, ComparisonFunc::Less, 0.5f, false, 0.5f},
      {"less-equal, equal", true, DepthWriteMask::All, ComparisonFunc::LessEqual, 0.5f, true, 0.5f},
      {"greater, farther", true, DepthWriteMask::All, ComparisonFunc::Greater, 0.75f, true, 0.75f},
      {"never", true, DepthWriteMask::All, ComparisonFunc::Never, 0.25f, false, 0.5f},
      {"always, farther", true, DepthWriteMask::All, ComparisonFunc::Always, 0.75f, true, 0.75f},
      {"no depth writes", true, DepthWriteMask::Zero, ComparisonFunc::Less, 0.25f, true, 0.5f},
      {"depth off: drawn, not written", false, DepthWriteMask::All, ComparisonFunc::Less, 0.75f, true, 0.5f},
  };
  const float background[4] = {0, 0, 0, 0};
  const float colour[4] = {1, 1, 1, 1};
  for (const Case& c : cases) {
    gfx::DepthStencilDesc desc;
    desc.depthEnable = c.enable;
    desc.depthWriteMask = c.write;
    desc.depthFunc = c.func;
    // Stencil settings are accepted; the depth formats have no stencil bits for them to act on.
    desc.stencilEnable = true;
    desc.frontFace.stencilDepthFailOp = gfx::StencilOp::Incr;
    desc.backFace.stencilDepthFailOp = gfx::StencilOp::Incr;
    gfx::DepthStencilState* state = nullptr;
    ASSERT_GE(device->createDepthStencilState(desc, &state), 0);
    clear(background, 0.5f);
    context->omSetDepthStencilState(state, 1);
    draw(colour, c.z);
    // Red is 1 only when the triangle passed the test, and 0 when the cleared background shows.
    EXPECT_EQ(texel(first)[0], c.drawn ? 1.0f : 0.0f) << c.name;
    EXPECT_FLOAT_EQ(depthAt(0), c.depthAfter) << c.name;
    state->release();
  }
}

// Worked from the cases: 2^20 units of 2^-24 each add 2^-4 = 0.0625, giving 0.5625. A clamp of
// 0.01 cuts that to 0.51, and a clamp of 0 leaves the offset unlimited.
TEST_F(States, DepthBiasMovesDepthByUnitsOfTheFloatMantissa) {
  struct Case {
    int32_t bias;
    float clamp;
    float expected;
  };
  // At depth 0.5 one unit is 2^-24; the clamp limits the total offset.
  const Case cases[] = {
      {0, 0.0f, 0.5f},
      {6, 0.0f, 0.5f + 6.0f * std::ldexp(1.0f, -24)},
      {1 << 20, 0.0f, 0.5625f},
      {1 << 20, 0.01f, 0.51f},
  };
  const float background[4] = {0, 0, 0, 0};
  const float colour[4] = {1, 1, 1, 1};
  for (const Case& c : cases) {
    gfx::RasterizerDesc desc;
    desc.depthBias = c.bias;
    desc.depthBiasClamp = c.clamp;
    desc.slopeScaledDepthBias = 5.0f;  // the quad is flat: no slope to scale
    gfx::RasterizerState* state = nullptr;
    ASSERT_GE(device->createRasterizerState(desc, &state), 0);
    clear(background, 1.0f);
    context->rsSetState(state);
    draw(colour, 0.5f);
    // At depth 0.5 a unit is about 6e-8, so the 1e-7 tolerance is under two units and keeps the
    // six-unit case apart from no bias.
    EXPECT_NEAR(depthAt(0), c.expected, 1e-7) << "bias " << c.bias << " clamp " << c.clamp;
    state->release();
  }
}

// The 1×1 texture holds 3 and the border is -100000. With linear filtering a 1×1 texture has its
// texel centre at 0.5, so u = -0.5 and v = 1.5 land a full texel outside and blend nothing but
// border. The point (0.5, 0.5) hits the texel exactly, so red and green come out as border and
// blue as 3.
TEST_F(States, BorderSamplerReturnsItsBorderColour) {
  const std::string source = std::string(fullScreenVertexShader) + R"(
Texture2D image : register(t0);
SamplerState border : register(s0);
float4 PS(FullScreenOut i) : SV_Target {
  return float4(image.Sample(border, float2(-0.5, 0.5)).x, image.Sample(border, float2(0.5, 1.5)).y,
                image.Sample(border, float2(0.5, 0.5)).z, 1);
}
)";
  const Shaders reader = shaders(source, "FullScreenVS", "", "PS");
  const float texels[4] = {3, 3, 3, 3};
  const gfx::Texture2DDesc desc{1, 1, 1, 1, gfx::Format::R32G32B32A32_FLOAT, gfx::bindShaderResource, 0};
  const gfx::SubresourceData data{texels, 0, 0};
  gfx::Texture2D* texture = nullptr;
  ASSERT_GE(device->createTexture2D(desc, &data, &texture), 0);
  gfx::ShaderResourceView* view = nullptr;
  ASSERT_GE(device->createShaderResourceView(texture, nullptr, &view), 0);
  texture->release();
  gfx::SamplerDesc samplerDesc;
  samplerDesc.filter = gfx::Filter::MinMagMipLinear;
  samplerDesc.addressU = samplerDesc.addressV = gfx::AddressMode::Border;
  samplerDesc.addressW = gfx::AddressMode::Clamp;
  // No texel holds this value and the float target keeps it as is, so a border sample cannot be
  // mistaken for the texture.
  for (float& channel : samplerDesc.borderColor) channel = -100000.0f;
  gfx::SamplerState* sampler = nullptr;
  ASSERT_GE(device->createSamplerState(samplerDesc, &sampler), 0);

  bind(reader);
  context->psSetShaderResources(0, 1, &view);
  context->psSetSamplers(0, 1, &sampler);
  gfx::RenderTargetView* rtv = first.targetView.get();
  context->omSetRenderTargets(1, &rtv, nullptr);
  setViewport(2, 2);
  context->iaSetPrimitiveTopology(gfx::PrimitiveTopology::TriangleList);
  context->draw(3, 0);
  EXPECT_EQ(texel(first), (std::vector<float>{-100000, -100000, 3, 1}));
  view->release();
  sampler->release();
}

}  // namespace
}  // namespace glowmere::gpu_test
