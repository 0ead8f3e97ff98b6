#include "effects_test_support.h"

#include <cstring>

#include "../support/frame_state.h"
#include "core/globals.h"
#include "effects/effect_set.h"
#include "gpu/create_device.h"
#include "gpu/device_globals.h"
#include "gpu/frame_resources.h"
#include "platform/gfx/readback.h"
#include "render/renderer_setup.h"

namespace glowmere::effects_test {

WorkingFolder* EffectsTest::folder = nullptr;

void EffectsTest::SetUpTestSuite() {
  resetFrameState();
  identityMatrix = math::matrixIdentity();
  folder = new WorkingFolder;
  ASSERT_GE(createDevice(), 0);
  ASSERT_GE(createFrameResources(), 0);
  ASSERT_NE(effectSet, nullptr);
}

void EffectsTest::TearDownTestSuite() {
  releaseGpuResources();
  delete folder;
  folder = nullptr;
}

void EffectsTest::SetUp() {
  ASSERT_NE(effectSet, nullptr);
  immediateContext->clearState();
  frameIndexCount = 0;
}

gfx::ContextState& EffectsTest::bound() { return immediateContext->state(); }

std::vector<float> EffectsTest::bufferFloats(gfx::Buffer* buffer) {
  std::vector<uint8_t> bytes;
  EXPECT_GE(gfx::readBuffer(immediateContext, buffer, bytes), 0);
  std::vector<float> values(bytes.size() / sizeof(float));
  std::memcpy(values.data(), bytes.data(), values.size() * sizeof(float));
  return values;
}

std::vector<uint8_t> EffectsTest::textureBytes(gfx::Resource* texture, uint32_t level, uint32_t slice) {
  std::vector<uint8_t> bytes;
  EXPECT_GE(gfx::readTexture(immediateContext, texture, level, slice, bytes), 0);
  return bytes;
}

std::vector<float> EffectsTest::textureFloats(gfx::Resource* texture, uint32_t level, uint32_t slice) {
  const std::vector<uint8_t> bytes = textureBytes(texture, level, slice);
  std::vector<float> values(bytes.size() / sizeof(float));
  std::memcpy(values.data(), bytes.data(), values.size() * sizeof(float));
  return values;
}

RenderTarget* EffectsTest::clearedTarget(uint32_t flags, uint32_t width, uint32_t height, gfx::Format format,
                                         const float colour[4]) {
  int32_t result = 0;
  RenderTarget* target = createRenderTarget(flags, width, height, format, &result);
  EXPECT_GE(result, 0);
  immediateContext->clearRenderTargetView(target->targetView, colour);
  return target;
}

RenderTarget* EffectsTest::floatTexture(uint32_t width, uint32_t height, gfx::Format format,
                                        const std::vector<float>& texels) {
  auto* target = new RenderTarget;
  const gfx::Texture2DDesc desc{width, height, 1, 1, format, gfx::bindShaderResource, 0};
  const gfx::SubresourceData data{texels.data(), 0, 0};
  gfx::Texture2D* texture = nullptr;
  EXPECT_GE(device->createTexture2D(desc, &data, &texture), 0);
  target->texture = texture;
  if (texture != nullptr) {
    EXPECT_GE(device->createShaderResourceView(texture, nullptr, &target->shaderView), 0);
  }
  return target;
}

int occurrences(const std::string& haystack, const std::string& text) {
  int count = 0;
  for (std::size_t at = haystack.find(text); at != std::string::npos; at = haystack.find(text, at + text.size())) {
    ++count;
  }
  return count;
}

}  // namespace glowmere::effects_test
