// The context sends a state to GL only when it differs from what is set: setting the same state
// again leaves nothing to apply, and every real change (also one made by clearState) still reaches
// the picture.
#include <cstring>
#include <functional>

#include "gpu_test_support.h"
#include "platform/gfx/context_state.h"
#include "platform/gfx/readback.h"

namespace glowmere::gpu_test {
namespace {

// Writes colour to the target, at depth 0.5.
constexpr const char* colourSource = R"(
cbuffer Draw : register(b0) { float4 colour; };
float4 VS(uint id : SV_VertexID) : SV_Position {
  float2 uv = float2((id << 1) & 2, id & 2);
  return float4(uv * float2(2, -2) + float2(-1, 1), 0.5, 1);
}
float4 PS(float4 position : SV_Position) : SV_Target { return colour; }
)";

class StateFilter : public GpuTest {
 protected:
  void SetUp() override {
    GpuTest::SetUp();
    program = shaders(colourSource, "VS", "", "PS");
    target = colorTarget(2, 2, gfx::Format::R32G32B32A32_FLOAT);
    other = colorTarget(2, 2, gfx::Format::R32G32B32A32_FLOAT);
    depth = depthTarget(2, 2);
    const float colour[4] = {0.5f, 0.25f, 1, 0.5f};
    constants = buffer(gfx::bindConstantBuffer, colour, sizeof(colour));
    gfx::BlendDesc desc;
    desc.renderTarget[0] = {true, gfx::Blend::BlendFactor, gfx::Blend::One, gfx::BlendOp::Add,
                            gfx::Blend::BlendFactor, gfx::Blend::One, gfx::BlendOp::Add, gfx::colorWriteAll};
    gfx::BlendState* created = nullptr;
    ASSERT_GE(device->createBlendState(desc, &created), 0);
    addByFactor.reset(created);
  }

  // Binds everything the draw needs, with the blend factor given (null: none).
  void bindAll(const float* factor) {
    bind(program);
    gfx::Buffer* buffers[] = {constants.get()};
    context->psSetConstantBuffers(0, 1, buffers);
    gfx::RenderTargetView* targets[] = {target.targetView.get()};
    context->omSetRenderTargets(1, targets, depth.depthView.get());
    setViewport(2, 2);
    context->iaSetPrimitiveTopology(gfx::PrimitiveTopology::TriangleList);
    context->omSetBlendState(addByFactor.get(), factor, 0xFFFFFFFFu);
  }

  // Clears the target to (1, 1, 1, 1) and the depth to 1, draws, and returns the top-left texel.
  std::vector<float> drawAndRead() {
    const float white[4] = {1, 1, 1, 1};
    context->clearRenderTargetView(target.targetView.get(), white);
    context->clearDepthStencilView(depth.depthView.get(), gfx::clearDepth, 1.0f, 0);
    context->draw(3, 0);
    std::vector<float> texels = readFloats(target.texture.get());
    return {texels.begin(), texels.begin() + 4};
  }

  Shaders program;
  Target target, other, depth;
  Ref<gfx::Buffer> constants;
  Ref<gfx::BlendState> addByFactor;
};

TEST_F(StateFilter, SettingWhatIsSetLeavesNothingToApplyAndAChangeDoes) {
  const float half[4] = {0.5f, 0.5f, 0.5f, 0.5f};
  bindAll(half);
  drawAndRead();
  gfx::ContextState& state = context->state();
  ASSERT_EQ(state.dirty, 0u) << "the draw applied everything";

  const gfx::Viewport same{0, 0, 2, 2, 0, 1};
  const gfx::Viewport smaller{0, 0, 1, 1, 0, 1};
  const float quarter[4] = {0.25f, 0.25f, 0.25f, 0.25f};
  gfx::RenderTargetView* targets[] = {target.targetView.get()};
  gfx::RenderTargetView* otherTargets[] = {other.targetView.get()};
  gfx::Buffer* buffers[] = {constants.get()};
  gfx::Buffer* noBuffer[] = {nullptr};
  gfx::Buffer* indices = constants.get();
  struct Case {
    const char* name;
    std::function<void()> setSame;
    std::function<void()> change;
    uint32_t flag;
  };
  const Case cases[] = {
      {"viewport", [&] { context->rsSetViewports(1, &same); }, [&] { context->rsSetViewports(1, &smaller); },
       gfx::dirtyViewports},
      {"render targets", [&] { context->omSetRenderTargets(1, targets, depth.depthView.get()); },
       [&] { context->omSetRenderTargets(1, otherTargets, depth.depthView.get()); }, gfx::dirtyFramebuffer},
      {"depth view", [&] { context->omSetRenderTargets(1, targets, depth.depthView.get()); },
       [&] { context->omSetRenderTargets(1, targets, nullptr); }, gfx::dirtyFramebuffer},
      {"blend state", [&] { context->omSetBlendState(addByFactor.get(), half, 0xFFFFFFFFu); },
       [&] { context->omSetBlendState(nullptr, half, 0xFFFFFFFFu); }, gfx::dirtyBlend},
      {"blend factor", [&] { context->omSetBlendState(addByFactor.get(), half, 0xFFFFFFFFu); },
       [&] { context->omSetBlendState(addByFactor.get(), quarter, 0xFFFFFFFFu); }, gfx::dirtyBlend},
      {"depth state", [&] { context->omSetDepthStencilState(nullptr, 0); },
       [&] { context->omSetDepthStencilState(nullptr, 3); }, gfx::dirtyDepthStencil},
      {"constant buffer", [&] { context->psSetConstantBuffers(0, 1, buffers); },
       [&] { context->psSetConstantBuffers(1, 1, buffers); }, gfx::dirtyConstantBuffers},
      {"vertex buffers", [&] { context->iaSetVertexBuffers(0, 1, noBuffer, nullptr, nullptr); },
       [&] {
         const uint32_t stride = 16, offset = 0;
         context->iaSetVertexBuffers(0, 1, buffers, &stride, &offset);
       },
       gfx::dirtyInputAssembly},
      {"index buffer", [&] { context->iaSetIndexBuffer(nullptr, gfx::Format::R32_UINT, 8); },
       [&] { context->iaSetIndexBuffer(indices, gfx::Format::R16_UINT, 0); }, gfx::dirtyInputAssembly},
      {"shaders", [&] { bind(program); }, [&] { context->psSetShader(nullptr); }, gfx::dirtyProgram},
  };
  for (const Case& c : cases) {
    c.setSame();
    EXPECT_EQ(state.dirty, 0u) << c.name << " set again as it was";
    c.change();
    EXPECT_NE(state.dirty & c.flag, 0u) << c.name << " changed";
    bindAll(half);
    context->omSetDepthStencilState(nullptr, 0);
    context->iaSetVertexBuffers(0, 1, noBuffer, nullptr, nullptr);
    context->iaSetIndexBuffer(nullptr, gfx::Format::R32_UINT, 8);
    drawAndRead();
    ASSERT_EQ(state.dirty, 0u) << "after " << c.name;
  }

  // After clearState, binding the same again applies only what clearState changed: the blend
  // state, not the depth and rasterizer states, which were the defaults already.
  context->clearState();
  bindAll(half);
  context->omSetDepthStencilState(nullptr, 0);
  EXPECT_EQ(state.dirty & (gfx::dirtyDepthStencil | gfx::dirtyRasterizer), 0u);
  EXPECT_NE(state.dirty & gfx::dirtyBlend, 0u);
}

// Each clearState resets what was set, and what it resets reaches GL even where the same objects
// are bound again: the picture is the one a context applying everything at every draw gives.
TEST_F(StateFilter, WhatClearStateResetsReachesThePicture) {
  const float half[4] = {0.5f, 0.5f, 0.5f, 0.5f};
  // 1 + factor × colour.
  bindAll(half);
  EXPECT_EQ(drawAndRead(), (std::vector<float>{1.25f, 1.125f, 1.5f, 1.25f})) << "factor 0.5";
  context->clearState();
  bindAll(nullptr);
  EXPECT_EQ(drawAndRead(), (std::vector<float>{1.5f, 1.25f, 2, 1.5f})) << "no factor: (1, 1, 1, 1)";
  bindAll(half);
  EXPECT_EQ(drawAndRead(), (std::vector<float>{1.25f, 1.125f, 1.5f, 1.25f})) << "factor 0.5 again";

  // Without the constant buffer, the colour reads as zeros and adds nothing.
  context->clearState();
  bindAll(half);
  context->psSetConstantBuffers(0, 1, nullptr);
  EXPECT_EQ(drawAndRead(), (std::vector<float>{1, 1, 1, 1})) << "constant buffer unbound";

  // A depth state that fails every draw, then clearState: the default depth test passes again.
  gfx::DepthStencilDesc never;
  never.depthFunc = gfx::ComparisonFunc::Never;
  gfx::DepthStencilState* created = nullptr;
  ASSERT_GE(device->createDepthStencilState(never, &created), 0);
  const Ref<gfx::DepthStencilState> neverState(created);
  bindAll(half);
  context->omSetDepthStencilState(neverState.get(), 0);
  EXPECT_EQ(drawAndRead(), (std::vector<float>{1, 1, 1, 1})) << "depth test never passes";
  context->clearState();
  bindAll(half);
  EXPECT_EQ(drawAndRead(), (std::vector<float>{1.25f, 1.125f, 1.5f, 1.25f})) << "default depth state";

  // A smaller viewport, then clearState and the full one again.
  bindAll(half);
  const gfx::Viewport corner{1, 1, 1, 1, 0, 1};
  context->rsSetViewports(1, &corner);
  EXPECT_EQ(drawAndRead(), (std::vector<float>{1, 1, 1, 1})) << "the top-left texel is outside the viewport";
  context->clearState();
  bindAll(half);
  EXPECT_EQ(drawAndRead(), (std::vector<float>{1.25f, 1.125f, 1.5f, 1.25f})) << "full viewport";
}

// A constant buffer's update is left out only when it repeats what the buffer holds: every other
// update reaches the buffer and the draws after it, whatever came before.
TEST_F(StateFilter, AConstantBufferUpdateReachesTheDrawsUnlessItRepeatsTheContents) {
  using Colour = std::vector<float>;
  const Colour a{0.5f, 0.25f, 1, 0.5f};
  const Colour b{0.125f, 0, 0.75f, 1};
  const Colour zero{0, 0, 0, 0};
  struct Case {
    const char* name;
    const Colour* initial;  // null: created without contents
    std::vector<const Colour*> updates;
  };
  const Case cases[] = {
      {"made with a, updated with a", &a, {&a}},
      {"made with a, updated with b and a again", &a, {&b, &a}},
      {"made empty, updated with zeros", nullptr, {&zero}},
      {"made empty, updated with a, a, b, b, a", nullptr, {&a, &a, &b, &b, &a}},
  };
  for (const Case& c : cases) {
    constants = buffer(gfx::bindConstantBuffer, c.initial != nullptr ? c.initial->data() : nullptr, 16);
    bindAll(nullptr);
    for (size_t i = 0; i < c.updates.size(); ++i) {
      const Colour& colour = *c.updates[i];
      context->updateSubresource(constants.get(), 0, colour.data(), 0, 0);
      std::vector<uint8_t> bytes;
      ASSERT_GE(gfx::readBuffer(context, constants.get(), bytes), 0);
      ASSERT_EQ(bytes.size(), 16u);
      Colour held(4);
      std::memcpy(held.data(), bytes.data(), 16);
      EXPECT_EQ(held, colour) << c.name << ", update " << i + 1;
      // The target is cleared to 1 and the colour added.
      const Colour drawn{1 + colour[0], 1 + colour[1], 1 + colour[2], 1 + colour[3]};
      EXPECT_EQ(drawAndRead(), drawn) << c.name << ", draw after update " << i + 1;
    }
  }
}

}  // namespace
}  // namespace glowmere::gpu_test
