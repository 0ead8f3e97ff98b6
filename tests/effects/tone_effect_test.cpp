// The luminance reduce chain of the tone-mapping effect and the tone-mapped picture.
#include <algorithm>
#include <cmath>

#include "effects/effect_set.h"
#include "effects_test_support.h"
#include "gpu/frame_resources.h"

namespace glowmere::effects_test {
namespace {

struct Size {
  uint32_t width;
  uint32_t height;
  // Defaulted equality lets gtest compare whole lists of level sizes.
  bool operator==(const Size&) const = default;
};

// gtest finds this overload and prints sizes as "w x h" in failure messages.
void PrintTo(const Size& size, std::ostream* out) { *out << size.width << " x " << size.height; }

struct ChainCase {
  const char* name;
  Size client;
  std::vector<Size> levels;
};

class ToneEffect : public EffectsTest {
 protected:
  // The chain belongs to the shared renderer, so each test rebuilds it at the renderer's size on
  // exit and leaves the default chain for the next test.
  void TearDown() override { tone().buildReduceChain(testRenderer().width, testRenderer().height); }

  static PostToneEffect& tone() { return *testRenderer().effects->postTone; }

  static std::vector<Size> levelSizes() {
    std::vector<Size> sizes;
    for (const ReduceLevel& level : tone().reduceChain) {
      const auto* texture = static_cast<const gfx::Texture2D*>(level.target->texture);
      // A level without a texture shows as 0 x 0 instead of crashing, so the size comparison
      // reports it.
      sizes.push_back(texture != nullptr ? Size{texture->desc().width, texture->desc().height} : Size{0, 0});
    }
    return sizes;
  }

  // The single value of every texel of a level.
  static std::vector<float> levelValues(std::size_t level) {
    // Level textures are single-channel R32_FLOAT, so each float is one texel.
    return textureFloats(tone().reduceChain[level].target->texture);
  }
};

class ReduceChainSizes : public ToneEffect, public testing::WithParamInterface<ChainCase> {};

// Each level is the previous size divided by 3 and rounded up on each axis, until 1 x 1. For 1024
// x 768 that is 342 x 256 (341.3 rounded up), 114 x 86, 38 x 29, 13 x 10, 5 x 4, 2 x 2 and 1 x 1.
// A 1 x 1 client needs no level.
TEST_P(ReduceChainSizes, ThirdsRoundedUpDownToOneByOne) {
  const ChainCase& chain = GetParam();
  tone().buildReduceChain(chain.client.width, chain.client.height);
  EXPECT_EQ(levelSizes(), chain.levels);
  for (const ReduceLevel& level : tone().reduceChain) {
    const auto* texture = static_cast<const gfx::Texture2D*>(level.target->texture);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->desc().format, gfx::Format::R32_FLOAT);
    EXPECT_EQ(texture->desc().mipLevels, 1u);
    EXPECT_NE(level.target->targetView, nullptr);
    EXPECT_NE(level.target->shaderView, nullptr);
    // The viewport covers exactly the level's texture, so each texel is drawn once.
    const gfx::Viewport& viewport = level.viewport;
    EXPECT_EQ(viewport.topLeftX, 0.0f);
    EXPECT_EQ(viewport.topLeftY, 0.0f);
    EXPECT_EQ(viewport.width, static_cast<float>(texture->desc().width));
    EXPECT_EQ(viewport.height, static_cast<float>(texture->desc().height));
    EXPECT_EQ(viewport.minDepth, 0.0f);
    EXPECT_EQ(viewport.maxDepth, 1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Clients, ReduceChainSizes,
    testing::Values(
        ChainCase{"Default", {1024, 768}, {{342, 256}, {114, 86}, {38, 29}, {13, 10}, {5, 4}, {2, 2}, {1, 1}}},
        ChainCase{"Resized", {800, 600}, {{267, 200}, {89, 67}, {30, 23}, {10, 8}, {4, 3}, {2, 1}, {1, 1}}},
        ChainCase{"TwoByOne", {2, 1}, {{1, 1}}}, ChainCase{"ThreeByThree", {3, 3}, {{1, 1}}},
        ChainCase{"OneByTen", {1, 10}, {{1, 4}, {1, 2}, {1, 1}}}, ChainCase{"OneByOne", {1, 1}, {}}),
    [](const testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

TEST_F(ToneEffect, RebuildingWithTheSameSizeReplacesEveryLevel) {
  tone().buildReduceChain(800, 600);
  std::vector<gfx::Resource*> previous;
  for (const ReduceLevel& level : tone().reduceChain) {
    // The extra reference keeps each old texture alive, to be inspected after the rebuild.
    level.target->texture->addRef();
    previous.push_back(level.target->texture);
  }
  tone().buildReduceChain(800, 600);
  ASSERT_EQ(tone().reduceChain.size(), previous.size());
  for (gfx::Resource* texture : previous) {
    // The views of the old level went with it: only the test's own reference is left.
    EXPECT_EQ(texture->release(), 0u);
  }
}

// The documented log-luminance of one colour: log2(0.2126 r + 0.7152 g + 0.0722 b + 0.05).
float logLuminance(float r, float g, float b) { return std::log2(0.2126f * r + 0.7152f * g + 0.0722f * b + 0.05f); }

// The documented filmic curve after exposure, encoded as an sRGB byte.
uint8_t toneMappedByte(float colour, float exposure) {
  const float x = colour * exposure;
  // The rational curve is clamped to [0, 1] before encoding, so very bright input saturates at
  // byte 255.
  const float mapped = std::clamp(x * (2.51f * x + 0.03f) / (x * (2.43f * x + 0.59f) + 0.14f), 0.0f, 1.0f);
  const float encoded = mapped <= 0.0031308f ? 12.92f * mapped : 1.055f * std::pow(mapped, 1.0f / 2.4f) - 0.055f;
  // Rounds to the nearest byte; the tests compare with a tolerance of 1.
  return static_cast<uint8_t>(std::lround(encoded * 255.0f));
}

float exposureFor(float meanLog) {
  // The average luminance is floored at 0.05, and the exposure 0.18 / average is clamped to [0.03,
  // 4]. Mid grey 0.5 averages 0.55 (with the 0.05 offset) and gets about 0.327. The dark case
  // averages 0.051 and gets about 3.53. The bright case averages about 82.86, which would give
  // 0.0022, so it is raised to 0.03.
  const float average = std::max(std::exp2(meanLog), 0.05f);
  return std::clamp(0.18f / average, 0.03f, 4.0f);
}

struct ConstantImage {
  const char* name;
  float colour[3];
};

class ToneOfAConstantImage : public ToneEffect, public testing::WithParamInterface<ConstantImage> {};

TEST_P(ToneOfAConstantImage, ExposesForTheImageAverageAndMapsEveryPixelAlike) {
  const float* c = GetParam().colour;
  const float colour[4] = {c[0], c[1], c[2], 1.0f};
  RenderTarget* image = clearedTarget(RT_SHADER_RESOURCE | RT_RENDER_TARGET, testRenderer().width,
                                      testRenderer().height, gfx::Format::R32G32B32A32_FLOAT, colour);

  // A constant image makes every texel of every level equal its single log luminance, whatever the
  // averaging.
  tone().reduce(image->shaderView);
  const float meanLog = logLuminance(c[0], c[1], c[2]);
  for (std::size_t level = 0; level < tone().reduceChain.size(); ++level) {
    for (float value : levelValues(level)) ASSERT_NEAR(value, meanLog, 1e-4f) << "level " << level;
  }
  // The default 1024 x 768 chain has seven levels, and each quad counts six indices.
  EXPECT_EQ(testRenderer().gpu.frameIndexCount, 7u * 6u) << "one quad per level";

  tone().apply();
  // Puts the source image on pixel slot 0 for the final quad; apply has bound the 1 x 1 average on
  // slot 1.
  testRenderer().gpu.context->psSetShaderResources(0, 1, &image->shaderView);
  tone().drawQuad();
  EXPECT_EQ(testRenderer().gpu.frameIndexCount, 8u * 6u);

  gfx::Texture2D* backBuffer = nullptr;
  ASSERT_GE(testRenderer().gpu.swapChain->getBuffer(0, &backBuffer), 0);
  const std::vector<uint8_t> pixels = textureBytes(backBuffer);
  backBuffer->release();
  ASSERT_EQ(pixels.size(), std::size_t{testRenderer().width} * testRenderer().height * 4);
  const float exposure = exposureFor(meanLog);
  // Samples the first pixel, one past the middle and the last. Each offset is a multiple of 4, so
  // it starts an RGBA pixel.
  for (std::size_t i : {std::size_t{0}, pixels.size() / 2 + 20, pixels.size() - 4}) {
    for (int channel = 0; channel < 3; ++channel) {
      EXPECT_NEAR(pixels[i + channel], toneMappedByte(c[channel], exposure), 1) << "channel " << channel;
    }
    EXPECT_EQ(pixels[i + 3], 255);
  }
  destroyRenderTarget(image);
}

INSTANTIATE_TEST_SUITE_P(Images, ToneOfAConstantImage,
                         testing::Values(ConstantImage{"MiddleGrey", {0.5f, 0.5f, 0.5f}},
                                         ConstantImage{"Coloured", {1.0f, 0.5f, 0.25f}},
                                         ConstantImage{"DarkGetsTheLargestExposure", {0.001f, 0.001f, 0.001f}},
                                         ConstantImage{"BrightGetsTheSmallestExposure", {100.0f, 80.0f, 60.0f}}),
                         [](const testing::TestParamInfo<ConstantImage>& info) { return std::string(info.param.name); });

struct AverageCase {
  const char* name;
  Size image;
};

class ReduceChainAverage : public ToneEffect, public testing::WithParamInterface<AverageCase> {};

// Every level averages the 3 x 3 texels of the level before that each of its texels covers (only
// those that exist at the right and bottom edges); level 0 averages log luminances.
TEST_P(ReduceChainAverage, EachLevelAveragesTheBlocksOfTheLevelBefore) {
  const Size size = GetParam().image;
  std::vector<float> texels(std::size_t{size.width} * size.height * 4);
  std::vector<float> expected(std::size_t{size.width} * size.height);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Modular patterns give varied but repeatable colours. expected starts as each texel's log
    // luminance and becomes each level's reference in turn.
    const float r = static_cast<float>((i * 37) % 101) / 10.0f;
    const float g = static_cast<float>((i * 53) % 67) / 20.0f;
    const float b = static_cast<float>((i * 11) % 13);
    texels[i * 4 + 0] = r;
    texels[i * 4 + 1] = g;
    texels[i * 4 + 2] = b;
    texels[i * 4 + 3] = 1.0f;
    expected[i] = logLuminance(r, g, b);
  }
  RenderTarget* image = floatTexture(size.width, size.height, gfx::Format::R32G32B32A32_FLOAT, texels);
  tone().buildReduceChain(size.width, size.height);
  tone().reduce(image->shaderView);

  Size previous = size;
  for (std::size_t level = 0; level < tone().reduceChain.size(); ++level) {
    // Uses the same rounding up as the chain sizes, so blocks at the right and bottom edges may
    // hold fewer than 3 x 3 texels.
    const Size next{(previous.width + 2) / 3, (previous.height + 2) / 3};
    std::vector<float> averages(std::size_t{next.width} * next.height);
    for (uint32_t y = 0; y < next.height; ++y) {
      for (uint32_t x = 0; x < next.width; ++x) {
        double sum = 0.0;
        int count = 0;
        // Block bounds are clipped at the previous level's edge, and count tracks how many texels
        // exist. For the 4 x 1 image, level 0 is 2 x 1: its first texel averages three sources and
        // its second only one.
        for (uint32_t by = 3 * y; by < std::min(3 * y + 3, previous.height); ++by) {
          for (uint32_t bx = 3 * x; bx < std::min(3 * x + 3, previous.width); ++bx) {
            sum += expected[std::size_t{by} * previous.width + bx];
            ++count;
          }
        }
        // Summing in double keeps the reference's own rounding small against the 1e-4 tolerance.
        averages[std::size_t{y} * next.width + x] = static_cast<float>(sum / count);
      }
    }
    const std::vector<float> values = levelValues(level);
    ASSERT_EQ(values.size(), averages.size()) << "level " << level;
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], averages[i], 1e-4f) << "level " << level;
    // Each later level is checked against averages of the previous level's values, not of the
    // source. The 1 x 1 level of the 4 x 1 case is the plain mean of the two level-0 values.
    expected = averages;
    previous = next;
  }
  EXPECT_EQ(previous, (Size{1, 1}));
  destroyRenderTarget(image);
}

// 27 x 27 divides evenly (9, 3, 1). 4 x 1 and 5 x 11 (2 x 4, 1 x 2, 1 x 1) leave cut blocks at the
// edges.
INSTANTIATE_TEST_SUITE_P(Images, ReduceChainAverage,
                         testing::Values(AverageCase{"WholeBlocks", {27, 27}}, AverageCase{"CutBlocks", {4, 1}},
                                         AverageCase{"Tall", {5, 11}}),
                         [](const testing::TestParamInfo<AverageCase>& info) { return std::string(info.param.name); });

TEST_F(ToneEffect, EveryLaterLevelReadsTheLevelBeforeWhileTheSourceStaysBound) {
  const float colour[4] = {1, 1, 1, 1};
  RenderTarget* image = clearedTarget(RT_SHADER_RESOURCE | RT_RENDER_TARGET, testRenderer().width,
                                      testRenderer().height, gfx::Format::R32G32B32A32_FLOAT, colour);
  tone().reduce(image->shaderView);
  const std::vector<ReduceLevel>& chain = tone().reduceChain;
  const gfx::StageBindings& pixel = bound().stages[static_cast<int>(gfx::ShaderStage::Pixel)];
  // After reduce, the source image is still on pixel slot 0, and slot 1 holds the second-to-last
  // level, which is the input of the last draw.
  EXPECT_EQ(pixel.views[0], image->shaderView);
  EXPECT_EQ(pixel.views[1], chain[chain.size() - 2].target->shaderView);
  // The last draw writes only the 1 x 1 level, with no second target and no depth view.
  EXPECT_EQ(bound().renderTargets[0], chain.back().target->targetView);
  EXPECT_EQ(bound().renderTargets[1], nullptr);
  EXPECT_EQ(bound().depthView, nullptr);
  EXPECT_EQ(bound().blend, testRenderer().frame.opaqueBlend);
  EXPECT_EQ(bound().pixelShader, tone().reducePixelShader);

  tone().apply();
  const gfx::StageBindings& vertex = bound().stages[static_cast<int>(gfx::ShaderStage::Vertex)];
  for (const gfx::StageBindings* stage : {&vertex, &pixel}) {
    // apply puts the final 1 x 1 level on slot 1 of both the vertex and the pixel stage.
    EXPECT_EQ(stage->views[1], chain.back().target->shaderView);
    EXPECT_EQ(stage->samplers[0], testRenderer().frame.linearWrapSampler);
    EXPECT_EQ(stage->samplers[1], testRenderer().frame.pointClampSampler);
  }
  // apply switches the output to the back buffer with the screen's viewport.
  EXPECT_EQ(bound().renderTargets[0], testRenderer().gpu.backBufferView);
  EXPECT_EQ(bound().viewports[0].width, testRenderer().gpu.screenViewport.width);
  EXPECT_EQ(bound().viewports[0].height, testRenderer().gpu.screenViewport.height);
  EXPECT_EQ(bound().vertexShader, tone().applyVertexShader);
  EXPECT_EQ(bound().inputLayout, tone().applyLayout);
  destroyRenderTarget(image);
}

// A client of at most 1 x 1 has no chain: reduce draws nothing and the picture gets the exposure
// of an average luminance of 1 (0.18).
TEST_F(ToneEffect, WithoutAChainTheExposureIsFixed) {
  tone().buildReduceChain(1, 1);
  ASSERT_TRUE(tone().reduceChain.empty());
  const float colour[4] = {0.5f, 0.5f, 0.5f, 1.0f};
  RenderTarget* image = clearedTarget(RT_SHADER_RESOURCE | RT_RENDER_TARGET, testRenderer().width,
                                      testRenderer().height, gfx::Format::R32G32B32A32_FLOAT, colour);
  tone().reduce(image->shaderView);
  // With an empty chain, reduce draws no quad at all.
  EXPECT_EQ(testRenderer().gpu.frameIndexCount, 0u);
  tone().apply();
  testRenderer().gpu.context->psSetShaderResources(0, 1, &image->shaderView);
  tone().drawQuad();
  gfx::Texture2D* backBuffer = nullptr;
  ASSERT_GE(testRenderer().gpu.swapChain->getBuffer(0, &backBuffer), 0);
  const std::vector<uint8_t> pixels = textureBytes(backBuffer);
  backBuffer->release();
  // The fixed exposure 0.18 equals exposureFor(0), since an average of exp2(0) = 1 gives 0.18 / 1.
  EXPECT_NEAR(pixels[0], toneMappedByte(0.5f, 0.18f), 1);
  destroyRenderTarget(image);
}

}  // namespace
}  // namespace glowmere::effects_test
