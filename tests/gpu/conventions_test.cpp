// The coordinate conventions the shaders and the math layer rely on.
#include <cmath>

#include "gpu_test_support.h"
#include "platform/gfx/states.h"
#include "platform/math/matrix.h"

namespace glowmere::gpu_test {
namespace {

// The transform is row_major and multiplies the position as a row vector. The pixel shader returns
// SV_Position itself, so each texel records its window x, y, depth and w.
constexpr const char* positionSource = R"(
cbuffer Transform : register(b0) { row_major float4x4 transform; };
struct In { float3 position : POSITION; };
struct Out { float4 position : SV_Position; };
Out VS(In i) { Out o; o.position = mul(float4(i.position, 1), transform); return o; }
float4 PS(Out i) : SV_Target { return i.position; }
)";

// Three packed floats, 12 bytes per vertex, matching the POSITION element at offset 0.
struct Vertex {
  float x, y, z;
};

class Conventions : public GpuTest {
 protected:
  // The layout is checked against the compiled vertex shader's code. An identity transform is set
  // by default, so vertex positions reach clip space unchanged.
  void SetUp() override {
    GpuTest::SetUp();
    program = shaders(positionSource, "VS", "", "PS");
    const gfx::InputElementDesc element{"POSITION", 0, gfx::Format::R32G32B32_FLOAT, 0, 0};
    gfx::InputLayout* created = nullptr;
    ASSERT_GE(device->createInputLayout(&element, 1, program.vertexCode.get(), &created), 0);
    layout.reset(created);
    target = colorTarget(size, size, gfx::Format::R32G32B32A32_FLOAT);
    depth = depthTarget(size, size);
    setTransform(math::matrixIdentity());
  }

  void setTransform(const math::Matrix& matrix) {
    // Each call makes a new constant buffer from the matrix bytes as stored; drawTriangles binds
    // whichever buffer is current.
    transformBuffer = buffer(gfx::bindConstantBuffer, &matrix, sizeof(matrix));
  }

  // Clears the target to -1 and the depth to 1, then draws the triangles with the state given.
  void drawTriangles(const std::vector<Vertex>& vertices, gfx::RasterizerState* rasterizer = nullptr) {
    const float cleared[4] = {-1, -1, -1, -1};
    context->clearRenderTargetView(target.targetView.get(), cleared);
    context->clearDepthStencilView(depth.depthView.get(), gfx::clearDepth, 1.0f, 0);
    vertexBuffer = buffer(gfx::bindVertexBuffer, vertices.data(), static_cast<uint32_t>(vertices.size() * sizeof(Vertex)));
    bind(program);
    gfx::Buffer* constants[] = {transformBuffer.get()};
    context->vsSetConstantBuffers(0, 1, constants);
    context->iaSetInputLayout(layout.get());
    gfx::Buffer* buffers[] = {vertexBuffer.get()};
    const uint32_t stride = sizeof(Vertex);
    const uint32_t offset = 0;
    context->iaSetVertexBuffers(0, 1, buffers, &stride, &offset);
    context->iaSetPrimitiveTopology(gfx::PrimitiveTopology::TriangleList);
    gfx::RenderTargetView* rtv = target.targetView.get();
    context->omSetRenderTargets(1, &rtv, depth.depthView.get());
    // A null state means the defaults, which the last culling case shows cull back faces with
    // clockwise fronts.
    context->rsSetState(rasterizer);
    setViewport(size, size);
    context->draw(static_cast<uint32_t>(vertices.size()), 0);
    pixels = readFloats(target.texture.get());
  }

  const float* pixel(int x, int y) const { return &pixels[(y * size + x) * 4]; }
  // The shader always writes 1 to alpha (the clip w), so alpha stays -1 only where no fragment
  // landed.
  bool drawn(int x, int y) const { return pixel(x, y)[3] != -1.0f; }

  static constexpr int size = 8;
  Shaders program;
  Ref<gfx::InputLayout> layout;
  Ref<gfx::Buffer> transformBuffer;
  Ref<gfx::Buffer> vertexBuffer;
  Target target;
  Target depth;
  std::vector<float> pixels;
};

// A clockwise (on screen) triangle and quad covering the top half of the target.
const std::vector<Vertex> topHalf = {{-1, 1, 0.5f}, {1, 1, 0.5f}, {-1, 0, 0.5f},
                                     {1, 1, 0.5f},  {1, 0, 0.5f}, {-1, 0, 0.5f}};

// With size 8, rows 0 to 3 are drawn. Pixel (3, 2) records 3.5 and 2.5.
TEST_F(Conventions, RowZeroIsTheTopAndPositionsArePixelCentres) {
  drawTriangles(topHalf);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      ASSERT_EQ(drawn(x, y), y < size / 2) << "pixel " << x << ", " << y;
      if (!drawn(x, y)) continue;
      EXPECT_FLOAT_EQ(pixel(x, y)[0], x + 0.5f);
      EXPECT_FLOAT_EQ(pixel(x, y)[1], y + 0.5f);
      EXPECT_FLOAT_EQ(pixel(x, y)[2], 0.5f) << "SV_Position.z is the depth";
      EXPECT_FLOAT_EQ(pixel(x, y)[3], 1.0f) << "SV_Position.w is the clip w";
    }
  }
  // The depth buffer has the same orientation.
  const std::vector<float> depths = readFloats(depth.texture.get());
  EXPECT_FLOAT_EQ(depths[0], 0.5f);
  // Index (size - 1) × size is the first pixel of the bottom row. No triangle covers it, so it
  // keeps the cleared depth of 1.
  EXPECT_FLOAT_EQ(depths[(size - 1) * size], 1.0f);
}

TEST_F(Conventions, ClipDepthRunsFromZeroToOne) {
  struct Case {
    float z;
    bool depthClip;
    bool drawn;
    float depth;
  };
  // With depth clip on, z inside 0..1 is drawn and stored as is, while -0.01 and 1.01 are clipped,
  // leaving the cleared 1. With depth clip off, z -0.5 is drawn and its depth clamped to 0.
  const Case cases[] = {
      {0.0f, true, true, 0.0f},   {0.25f, true, true, 0.25f}, {-0.01f, true, false, 1.0f},
      {1.01f, true, false, 1.0f}, {-0.5f, false, true, 0.0f},
  };
  for (const Case& c : cases) {
    std::vector<Vertex> quad = topHalf;
    for (Vertex& v : quad) v.z = c.z;
    gfx::RasterizerDesc desc;
    desc.depthClipEnable = c.depthClip;
    gfx::RasterizerState* state = nullptr;
    ASSERT_GE(device->createRasterizerState(desc, &state), 0);
    drawTriangles(quad, state);
    state->release();
    EXPECT_EQ(drawn(1, 1), c.drawn) << "z " << c.z << " depth clip " << c.depthClip;
    // Index size + 1 is pixel (1, 1), inside the drawn top half.
    EXPECT_FLOAT_EQ(readFloats(depth.texture.get())[size + 1], c.depth) << "z " << c.z;
  }
}

TEST_F(Conventions, FrontFacesAreClockwiseUnlessSaidOtherwise) {
  std::vector<Vertex> counterClockwise = topHalf;
  // Swapping the second and third vertex of each triangle reverses its winding while covering the
  // same pixels.
  std::swap(counterClockwise[1], counterClockwise[2]);
  std::swap(counterClockwise[4], counterClockwise[5]);
  struct Case {
    gfx::CullMode cull;
    bool frontCounterClockwise;
    bool clockwiseDrawn;
    bool counterClockwiseDrawn;
  };
  const Case cases[] = {
      {gfx::CullMode::Back, false, true, false}, {gfx::CullMode::Front, false, false, true},
      {gfx::CullMode::None, false, true, true},  {gfx::CullMode::Back, true, false, true},
      {gfx::CullMode::Front, true, true, false},
  };
  for (const Case& c : cases) {
    gfx::RasterizerDesc desc;
    desc.cullMode = c.cull;
    desc.frontCounterClockwise = c.frontCounterClockwise;
    gfx::RasterizerState* state = nullptr;
    ASSERT_GE(device->createRasterizerState(desc, &state), 0);
    drawTriangles(topHalf, state);
    EXPECT_EQ(drawn(2, 1), c.clockwiseDrawn) << "cull " << static_cast<int>(c.cull) << " ccw " << c.frontCounterClockwise;
    drawTriangles(counterClockwise, state);
    EXPECT_EQ(drawn(2, 1), c.counterClockwiseDrawn)
        << "cull " << static_cast<int>(c.cull) << " ccw " << c.frontCounterClockwise;
    // Each state is released after its two draws, and the next case makes a new one.
    state->release();
  }
  // No state at all culls back faces with clockwise fronts.
  drawTriangles(counterClockwise, nullptr);
  EXPECT_FALSE(drawn(2, 1));
}

TEST_F(Conventions, MatricesAreUploadedAsStoredAndAppliedAsRowVectorTimesMatrix) {
  // The quad covers the top-left quarter; translated by +1 in x and -1 in y (clip units) it
  // covers the bottom-right quarter. A transposed upload would put the translation in w.
  const std::vector<Vertex> topLeft = {{-1, 1, 0.5f}, {0, 1, 0.5f}, {-1, 0, 0.5f},
                                       {0, 1, 0.5f},  {0, 0, 0.5f}, {-1, 0, 0.5f}};
  // Row vector times scaling, then translation: z 0.5 becomes 0.25, then 0.5. x -1..0 moves to
  // 0..1, and y 1..0 moves to 0..-1, which is the bottom half.
  setTransform(math::matrixMultiply(math::matrixScaling(1, 1, 0.5f), math::matrixTranslation(1, -1, 0.25f)));
  drawTriangles(topLeft);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      EXPECT_EQ(drawn(x, y), x >= size / 2 && y >= size / 2) << "pixel " << x << ", " << y;
    }
  }
  // Pixel (7, 7) is the bottom-right corner, inside the moved quad.
  EXPECT_FLOAT_EQ(pixel(size - 1, size - 1)[2], 0.5f) << "z scaled by 0.5, then moved by 0.25";
}

}  // namespace
}  // namespace glowmere::gpu_test
