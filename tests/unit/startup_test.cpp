#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "app/startup.h"
#include "app/teardown.h"
#include "app/update_thread.h"

namespace glowmere {
namespace {

std::atomic<int> framesComputed{0};
int stepsRun = 0;

void countFrame(int32_t, float, float) { ++framesComputed; }
int32_t startThread(Renderer&) { return startUpdateThread(); }
int32_t succeed(Renderer&) {
  ++stepsRun;
  return 0;
}
int32_t fail(Renderer&) {
  ++stepsRun;
  return -2147467259;  // the usual "unspecified failure" result
}

class StartUp : public ::testing::Test {
 protected:
  Renderer renderer;  // never given a device: teardown finds none to release

  void SetUp() override {
    framesComputed = 0;
    stepsRun = 0;
    setUpdateFrameObserver(&countFrame);
  }
  void TearDown() override {
    stopUpdateThread();
    setUpdateFrameObserver(nullptr);
  }
};

TEST_F(StartUp, FailureBeforeTheThreadStopsAtThatStep) {
  const StartupStep steps[] = {{"first", &succeed}, {"failing", &fail}, {"thread", &startThread}, {"never", &succeed}};
  EXPECT_LT(startUp(renderer, steps), 0);
  EXPECT_EQ(stepsRun, 2);
  EXPECT_FALSE(updateThreadStarted());
}

TEST_F(StartUp, FailureAfterTheThreadEndsItBeforeAnyFrame) {
  const StartupStep steps[] = {{"thread", &startThread}, {"failing", &fail}, {"never", &succeed}};
  EXPECT_EQ(startUp(renderer, steps), -2147467259);
  EXPECT_EQ(stepsRun, 1);
  EXPECT_FALSE(updateThreadStarted()) << "teardown must have joined the update thread";
  EXPECT_EQ(framesComputed, 0) << "the thread computed a frame after a failed start-up";
}

TEST_F(StartUp, AllStepsSucceedingLeavesTheThreadWaiting) {
  const StartupStep steps[] = {{"first", &succeed}, {"thread", &startThread}, {"last", &succeed}};
  EXPECT_EQ(startUp(renderer, steps), 0);
  EXPECT_EQ(stepsRun, 2);
  EXPECT_TRUE(updateThreadStarted());
  EXPECT_EQ(framesComputed, 0) << "no frame before the main loop releases the first one";
  teardown(renderer);
  EXPECT_FALSE(updateThreadStarted());
  teardown(renderer);  // a second teardown finds nothing left to do
}

TEST_F(StartUp, ProgramStepsRunInTheirOrder) {
  // A folder without a scene ends start-up before anything is made; the device before everything
  // made on it; the thread before the scene it will update; the music last, once the scene is there.
  std::vector<std::string> names;
  for (const StartupStep& step : programStartupSteps()) names.emplace_back(step.name);
  EXPECT_EQ(names, (std::vector<std::string>{"findSceneRoot", "createDevice", "createFrameResources",
                                             "startUpdateThread", "setupScene", "startSound"}));
}

}  // namespace
}  // namespace glowmere
