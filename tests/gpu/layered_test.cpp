// One draw into all faces of a cube or all slices of a volume, and mip generation.
#include "gpu/render_target.h"
#include "gpu_test_support.h"

namespace glowmere::gpu_test {
namespace {

// The geometry shader repeats the full-screen triangle once per layer, with the layer's number as
// colour and a depth of 0.1 × (layer + 1).
constexpr const char* layeredSource = R"(
cbuffer Layers : register(b0) { float4 layerCount; };
struct VertexOut { float4 position : SV_Position; };
VertexOut VS(uint id : SV_VertexID) {
  VertexOut o;
  float2 uv = float2((id << 1) & 2, id & 2);
  o.position = float4(uv * float2(2, -2) + float2(-1, 1), 0, 1);
  return o;
}
struct GeometryOut { float4 position : SV_Position; float4 colour : COLOR0; uint layer : SV_RenderTargetArrayIndex; };
[maxvertexcount(24)]
void GS(triangle VertexOut input[3], inout TriangleStream<GeometryOut> stream) {
  for (uint layer = 0; layer < (uint)layerCount.x; ++layer) {
    for (int v = 0; v < 3; ++v) {
      GeometryOut o;
      o.position = float4(input[v].position.xy, 0.1 * (layer + 1), 1);
      o.colour = float4(layer, layer * 10, 1, 1);
      o.layer = layer;
      stream.Append(o);
    }
    stream.RestartStrip();
  }
}
float4 PS(GeometryOut i) : SV_Target { return i.colour; }
)";

// Compiles the layered program afresh in each test's SetUp, after the base SetUp has cleared the
// context.
class Layered : public GpuTest {
 protected:
  void SetUp() override {
    GpuTest::SetUp();
    program = shaders(layeredSource, "VS", "GS", "PS");
  }

  // Draws one full-screen triangle that the geometry shader repeats into each of the first layers
  // slices of target, with an optional depth view, over a square viewport of side size.
  void drawLayers(uint32_t layers, gfx::RenderTargetView* target, gfx::DepthStencilView* depth, float size) {
    const float count[4] = {static_cast<float>(layers), 0, 0, 0};
    // The layer count rides in x of a 16-byte constant buffer. It is kept in the member, not a
    // local, so the buffer outlives this call.
    constants = buffer(gfx::bindConstantBuffer, count, 16);
    bind(program);
    gfx::Buffer* buffers[] = {constants.get()};
    // Bound only to the geometry stage, the one stage that reads layerCount.
    context->gsSetConstantBuffers(0, 1, buffers);
    context->omSetRenderTargets(1, &target, depth);
    setViewport(size, size);
    context->iaSetPrimitiveTopology(gfx::PrimitiveTopology::TriangleList);
    // Three vertices in; the geometry shader emits three per layer, up to its maxvertexcount of
    // 24, so at most eight layers.
    context->draw(3, 0);
  }

  Shaders program;
  Ref<gfx::Buffer> constants;
};

TEST_F(Layered, OneDrawFillsEveryFaceOfAColourAndADepthCube) {
  int32_t result = -1;
  // Flags 0x53 make a cube with a full mip chain and colour and shader views. Flags 0x45 with
  // R32_TYPELESS make a depth cube with one level.
  RenderTarget* colour = createRenderTarget(*device, 0x53, 4, 4, gfx::Format::R32G32B32A32_FLOAT, &result);
  ASSERT_GE(result, 0);
  RenderTarget* depth = createRenderTarget(*device, 0x45, 4, 4, gfx::Format::R32_TYPELESS, &result);
  ASSERT_GE(result, 0);
  // Cleared to -1 so a face the draw missed cannot pass as face 0, which the draw writes as 0.
  const float cleared[4] = {-1, -1, -1, -1};
  context->clearRenderTargetView(colour->targetView, cleared);
  // Depth 1.0 lies above every depth the draw writes, which runs from 0.1 to 0.6.
  context->clearDepthStencilView(depth->depthView, gfx::clearDepth, 1.0f, 0);
  drawLayers(6, colour->targetView, depth->depthView, 4);
  for (uint32_t face = 0; face < 6; ++face) {
    // Four floats per texel (RGBA) and 16 texels in a 4 by 4 face, read one face slice at a time.
    const std::vector<float> texels = readFloats(colour->texture, 0, face);
    const std::vector<float> depths = readFloats(depth->texture, 0, face);
    for (uint32_t i = 0; i < 16; ++i) {
      ASSERT_EQ(texels[i * 4], static_cast<float>(face)) << "face " << face << " texel " << i;
      ASSERT_EQ(texels[i * 4 + 1], static_cast<float>(face * 10)) << "face " << face << " texel " << i;
      // Face 2, for example, holds depth 0.1 × 3 = 0.3.
      ASSERT_FLOAT_EQ(depths[i], 0.1f * static_cast<float>(face + 1)) << "face " << face << " texel " << i;
    }
  }
  // The faces read back through the cube's shader view in the order +X, -X, +Y, -Y, +Z, -Z.
  const std::string source = R"(
TextureCube cube : register(t0);
SamplerState pointSampler : register(s0);
float4 VS(uint id : SV_VertexID) : SV_Position {
  float2 uv = float2((id << 1) & 2, id & 2);
  return float4(uv * float2(2, -2) + float2(-1, 1), 0, 1);
}
float4 PS(float4 position : SV_Position) : SV_Target {
  static const float3 directions[6] = { float3(1, 0, 0), float3(-1, 0, 0), float3(0, 1, 0),
                                        float3(0, -1, 0), float3(0, 0, 1), float3(0, 0, -1) };
  return cube.SampleLevel(pointSampler, directions[(int)position.x], 0);
}
)";
  const Shaders reader = shaders(source, "VS", "", "PS");
  // One texel per face: the pixel at column x samples face x.
  const Target row = colorTarget(6, 1, gfx::Format::R32G32B32A32_FLOAT);
  gfx::SamplerDesc pointDesc;
  pointDesc.filter = gfx::Filter::MinMagMipPoint;
  gfx::SamplerState* sampler = nullptr;
  ASSERT_GE(device->createSamplerState(pointDesc, &sampler), 0);
  // Drops the constant buffer, geometry shader and depth view that drawLayers bound.
  context->clearState();
  bind(reader);
  context->psSetShaderResources(0, 1, &colour->shaderView);
  context->psSetSamplers(0, 1, &sampler);
  gfx::RenderTargetView* rtv = row.targetView.get();
  context->omSetRenderTargets(1, &rtv, nullptr);
  const gfx::Viewport viewport{0, 0, 6, 1, 0, 1};
  context->rsSetViewports(1, &viewport);
  context->iaSetPrimitiveTopology(gfx::PrimitiveTopology::TriangleList);
  // Pixel centres lie at x = 0.5 to 5.5, so (int)position.x indexes the six directions 0 to 5.
  context->draw(3, 0);
  const std::vector<float> faces = readFloats(row.texture.get());
  // Index face * 4 is the red channel of texel face, which holds the face number.
  for (int face = 0; face < 6; ++face) EXPECT_EQ(faces[face * 4], static_cast<float>(face)) << "face " << face;
  sampler->release();
  destroyRenderTarget(colour);
  destroyRenderTarget(depth);
}

TEST_F(Layered, AVolumeTargetIsWrittenThroughItsLayeredView) {
  int32_t result = -1;
  // A 4 by 4 volume, 5 slices deep.
  RenderTarget* volume = createVolumeTarget(*device, 4, 4, 5, &result);
  ASSERT_GE(result, 0);
  drawLayers(5, volume->targetView, nullptr, 4);
  for (uint32_t slice = 0; slice < 5; ++slice) {
    const std::vector<float> texels = readFloats(volume->texture, 0, slice);
    EXPECT_EQ(texels[0], static_cast<float>(slice)) << "slice " << slice;
    // Texel 15 is the last of the 4 by 4 slice, so together with texel 0 this checks that the
    // triangle covered the whole slice; green holds slice × 10.
    EXPECT_EQ(texels[15 * 4 + 1], static_cast<float>(slice * 10)) << "slice " << slice;
  }
  destroyRenderTarget(volume);
}

TEST_F(Layered, GenerateMipsAveragesDownToOneTexel) {
  // A cube with a different value on every face, a 2D target with a left and a right half.
  int32_t result = -1;
  RenderTarget* cube = createRenderTarget(*device, 0x53, 8, 8, gfx::Format::R32G32B32A32_FLOAT, &result);
  ASSERT_GE(result, 0);
  // Each face is filled with its own number, so every mip level of a face must keep that value.
  drawLayers(6, cube->targetView, nullptr, 8);
  context->generateMips(cube->shaderView);
  for (uint32_t face = 0; face < 6; ++face) {
    // Level 3 of an 8 by 8 face is 1 by 1: one texel of four floats.
    const std::vector<float> top = readFloats(cube->texture, 3, face);
    ASSERT_EQ(top.size(), 4u);
    EXPECT_FLOAT_EQ(top[0], static_cast<float>(face)) << "face " << face;
  }

  // Flags 0x13 make a 2D target with a full chain: 8×4, 4×2, 2×1, 1×1, with two floats per texel.
  RenderTarget* flat = createRenderTarget(*device, 0x13, 8, 4, gfx::Format::R32G32_FLOAT, &result);
  ASSERT_GE(result, 0);
  const float left[4] = {0, 4, 0, 0};
  // The whole level 0 starts as (0, 4).
  context->clearRenderTargetView(flat->targetView, left);
  const std::string source = std::string(fullScreenVertexShader) + R"(
float4 PS(FullScreenOut i) : SV_Target { return float4(1, 2, 0, 0); }
)";
  const Shaders rightHalf = shaders(source, "FullScreenVS", "", "PS");
  context->clearState();
  bind(rightHalf);
  context->omSetRenderTargets(1, &flat->targetView, nullptr);
  // The viewport covers only columns 4 to 7, so only the right half becomes (1, 2).
  const gfx::Viewport viewport{4, 0, 4, 4, 0, 1};
  context->rsSetViewports(1, &viewport);
  context->iaSetPrimitiveTopology(gfx::PrimitiveTopology::TriangleList);
  context->draw(3, 0);
  context->generateMips(flat->shaderView);
  const std::vector<float> level1 = readFloats(flat->texture, 1);
  // Level 1 is 4×2: in each row the two left texels average only (0, 4) and the two right ones
  // only (1, 2).
  EXPECT_EQ(level1, (std::vector<float>{0, 4, 0, 4, 1, 2, 1, 2, 0, 4, 0, 4, 1, 2, 1, 2}));
  const std::vector<float> level3 = readFloats(flat->texture, 3);
  ASSERT_EQ(level3.size(), 2u);
  EXPECT_FLOAT_EQ(level3[0], 0.5f);
  // The 1×1 level averages both halves equally: (0 + 1) / 2 = 0.5 and (4 + 2) / 2 = 3.
  EXPECT_FLOAT_EQ(level3[1], 3.0f);
  destroyRenderTarget(cube);
  destroyRenderTarget(flat);
}

}  // namespace
}  // namespace glowmere::gpu_test
