#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../support/scene_folder.h"
#include "gpu/render_target.h"
#include "platform/gfx/context_state.h"
#include "platform/gfx/resources.h"
#include "render/renderer.h"

namespace glowmere::effects_test {

// A fresh folder holding the program's shader files and textures, made the working directory
// while it exists (the effects open their files relative to it).
using WorkingFolder = WorkingSceneFolder;

// The renderer of the effects tests: the device (headless), the frame resources and the effect
// set, made once per test program in a working folder of their own; every test starts from a
// cleared context and frame count.
Renderer& testRenderer();
// Its draw context, which effects made by a test are built with.
inline DrawContext testDraw() { return testRenderer().drawContext(); }

class EffectsTest : public ::testing::Test {
 public:
  static void SetUpTestSuite();
  static void TearDownTestSuite();

 protected:
  void SetUp() override;

  // The state bound on the immediate context.
  static gfx::ContextState& bound();
  static std::vector<float> bufferFloats(gfx::Buffer* buffer);
  static std::vector<float> textureFloats(gfx::Resource* texture, uint32_t level = 0, uint32_t slice = 0);
  static std::vector<uint8_t> textureBytes(gfx::Resource* texture, uint32_t level = 0, uint32_t slice = 0);
  // A new RGBA32F (or other format) target of the program's kind, cleared to colour.
  static RenderTarget* clearedTarget(uint32_t flags, uint32_t width, uint32_t height, gfx::Format format,
                                     const float colour[4]);
  // A width x height texture of the given 32-bit float texels with a shader view.
  static RenderTarget* floatTexture(uint32_t width, uint32_t height, gfx::Format format, const std::vector<float>& texels);

 private:
  static WorkingFolder* folder;
};

// Counts how often text occurs in haystack.
int occurrences(const std::string& haystack, const std::string& text);

}  // namespace glowmere::effects_test
