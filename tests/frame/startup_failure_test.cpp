// The player's real start-up steps (device, frame resources and effects, update thread, scene,
// sound), failing after each of them in turn: teardown releases everything that was made, so that
// nothing is left behind (the sanitizer build runs this with leak detection) and a later start-up
// in the same process begins from nothing.
#include <gtest/gtest.h>

#include <vector>

#include "anim/start_sound.h"
#include "app/startup.h"
#include "app/teardown.h"
#include "app/update_thread.h"
#include "effects/effect_set.h"
#include "frame_test_support.h"
#include "world/world.h"

namespace glowmere::frametest {
namespace {

constexpr int32_t injectedFailure = -2147467259;
int32_t failStep(Renderer&) { return injectedFailure; }

void expectNothingLeft(const Renderer& renderer) {
  EXPECT_EQ(renderer.gpu.device, nullptr);
  EXPECT_EQ(renderer.gpu.context, nullptr);
  EXPECT_EQ(renderer.gpu.swapChain, nullptr);
  EXPECT_EQ(renderer.gpu.backBufferView, nullptr);
  EXPECT_EQ(renderer.effects, nullptr);
  EXPECT_EQ(renderer.frame.glowTarget, nullptr);
  EXPECT_EQ(renderer.frame.quadMesh, nullptr);
  EXPECT_EQ(renderer.frame.sunSprites, nullptr);
  EXPECT_EQ(theWorld, nullptr);
  EXPECT_EQ(soundEngine, nullptr);
  EXPECT_FALSE(updateThreadStarted());
}

class StartupFailure : public ::testing::TestWithParam<size_t> {};

TEST_P(StartupFailure, TeardownReleasesWhatTheStepsBeforeMade) {
  // The working folder of a scene with every kind; the player is not started by it.
  WorkingSceneFolder folder(fixtureFolder("lit_scene"),
                            {{"scene/root.txt",
                              "child scene/eye.txt\nchild scene/ground.txt\nchild scene/box.txt\n"
                              "child scene/spot.txt\nchild scene/point.txt\nchild scene/water.txt\n"
                              "child scene/probe.txt\n"}});
  Renderer renderer;  // no window: the device is headless
  setRenderSize(renderer, 128, 96);
  const std::span<const StartupStep> program = programStartupSteps();
  const size_t succeeding = GetParam();
  std::vector<StartupStep> steps(program.begin(), program.begin() + static_cast<std::ptrdiff_t>(succeeding));
  steps.push_back({"failing", &failStep});
  EXPECT_EQ(startUp(renderer, steps), injectedFailure);
  expectNothingLeft(renderer);

  // All steps, then the program's own teardown.
  ASSERT_EQ(startUp(renderer, program), 0);
  EXPECT_NE(theWorld, nullptr);
  EXPECT_NE(renderer.effects, nullptr);
  teardown(renderer);
  expectNothingLeft(renderer);
}

INSTANTIATE_TEST_SUITE_P(AfterEachStep, StartupFailure, ::testing::Values(0u, 1u, 2u, 3u, 4u, 5u, 6u));

}  // namespace
}  // namespace glowmere::frametest
