/*
 * Sets up and tears down the shared headless renderer the effects tests draw with, and gives them
 * readback and texture helpers. SetUpTestSuite resets the engine state, makes a fresh working
 * folder so effect files are found relative to it, sizes the renderer to 1024 x 768 and creates
 * the device and frame resources, which must leave an effect set behind. SetUp clears the
 * immediate context and the frame index count, so each test sees only its own bindings and draws.
 * TearDownTestSuite releases the GPU resources before it deletes the folder.
 */
#include "effects_test_support.h"

#include <cstring>

#include "app/engine_state.h"
#include "effects/effect_set.h"
#include "gpu/gpu_objects.h"
#include "platform/gfx/readback.h"
#include "render/renderer_setup.h"

namespace glowmere::effects_test {

WorkingFolder* EffectsTest::folder = nullptr;

Renderer& testRenderer() {
  // A function-local static gives every fixture and test the same renderer object, created on
  // first use.
  static Renderer renderer;
  return renderer;
}

void EffectsTest::SetUpTestSuite() {
  resetEngineState();
  folder = new WorkingFolder;
  Renderer& renderer = testRenderer();
  setRenderSize(renderer, 1024, 768);
  ASSERT_GE(createRendererDevice(renderer), 0);
  ASSERT_GE(createFrameResources(renderer), 0);
  ASSERT_NE(renderer.effects, nullptr);
}

void EffectsTest::TearDownTestSuite() {
  releaseGpuResources(testRenderer());
  delete folder;
  folder = nullptr;
}

void EffectsTest::SetUp() {
  ASSERT_NE(testRenderer().effects, nullptr);
  testRenderer().gpu.context->clearState();
  testRenderer().gpu.frameIndexCount = 0;
}

gfx::ContextState& EffectsTest::bound() { return testRenderer().gpu.context->state(); }

std::vector<float> EffectsTest::bufferFloats(gfx::Buffer* buffer) {
  std::vector<uint8_t> bytes;
  EXPECT_GE(gfx::readBuffer(testRenderer().gpu.context, buffer, bytes), 0);
  // Keeps only whole floats: a readback of 18 bytes yields 4 values and the 2 trailing bytes are
  // dropped. memcpy copies the bytes without reading the byte buffer through a float pointer.
  std::vector<float> values(bytes.size() / sizeof(float));
  std::memcpy(values.data(), bytes.data(), values.size() * sizeof(float));
  return values;
}

std::vector<uint8_t> EffectsTest::textureBytes(gfx::Resource* texture, uint32_t level, uint32_t slice) {
  std::vector<uint8_t> bytes;
  EXPECT_GE(gfx::readTexture(testRenderer().gpu.context, texture, level, slice, bytes), 0);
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
  RenderTarget* target = createRenderTarget(*testRenderer().gpu.device, flags, width, height, format, &result);
  // A failed creation is recorded, but the test goes on.
  EXPECT_GE(result, 0);
  testRenderer().gpu.context->clearRenderTargetView(target->targetView, colour);
  return target;
}

RenderTarget* EffectsTest::floatTexture(uint32_t width, uint32_t height, gfx::Format format,
                                        const std::vector<float>& texels) {
  // The caller owns the new target and frees it with destroyRenderTarget.
  auto* target = new RenderTarget;
  EXPECT_GE(uploadTexture(*testRenderer().gpu.device, width, height, format, texels.data(), *target), 0);
  return target;
}

int occurrences(const std::string& haystack, const std::string& text) {
  int count = 0;
  // Each search resumes past the end of the previous match, so matches never overlap: "aa" occurs
  // twice in "aaaa", not three times.
  for (std::size_t at = haystack.find(text); at != std::string::npos; at = haystack.find(text, at + text.size())) {
    ++count;
  }
  return count;
}

}  // namespace glowmere::effects_test
