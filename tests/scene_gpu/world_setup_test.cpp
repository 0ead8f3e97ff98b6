/*
 * Tests that `setupScene` builds a usable world and that `destroyWorld` takes it down. An empty
 * scene gives the main view with id 0, an empty root, a default camera in both frame slots and the
 * light volumes. A missing `root.txt` is reported once, yet start-up still succeeds. Destruction
 * releases views of each kind and nulls `theWorld`. Each test runs in a fresh temporary working
 * folder, and engine state is reset first so nothing from an earlier test carries over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "../support/math_test_support.h"
#include "../support/temp_folder.h"
#include "../support/working_folder.h"
#include "app/engine_state.h"
#include "core/frame_slots.h"
#include "headless_device.h"
#include "scene/scene_setup.h"
#include "world/light_volume_set.h"

namespace glowmere {
namespace {

// Runs in a fresh working folder holding the given scene/root.txt (or none).
class WorldSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    inFolder_.emplace(folder_.root());
    // The state is reset after entering the folder and before any `setupScene` call.
    resetEngineState();
  }
  void TearDown() override {
    destroyWorld(theWorld);
    inFolder_.reset();
  }
  TempFolder folder_;
  std::optional<InFolder> inFolder_;
};

TEST_F(WorldSetup, EmptySceneGivesTheMainViewAndAnEmptyRoot) {
  folder_.write("scene/root.txt", "");
  ASSERT_GE(setupScene({testDevice(), nullptr, 1024, 768}), 0);
  ASSERT_NE(theWorld, nullptr);
  const World& world = *theWorld;
  ASSERT_NE(world.root, nullptr);
  // An empty root spec gives a root node with no kind data.
  EXPECT_EQ(world.root->kindData, nullptr);
  EXPECT_EQ(world.mainView->viewId, 0);
  EXPECT_EQ(world.nextViewId, 1);
  EXPECT_TRUE(world.spotViews.empty());
  EXPECT_TRUE(world.waterViews.empty());
  EXPECT_EQ(world.mainView->camera->width, 1024u);

  // The default camera: from (0, 0, -10) along +z, +y up, pi/4, planes 1 and 1000, in both slots.
  const ViewCamera& camera = *world.mainView->camera;
  // The aspect ratio comes from the 1024 by 768 size passed to `setupScene`.
  const math::Matrix projection = math::matrixPerspectiveFovLH(
      0.7853982f, 1024.0f / 768.0f, 1.0f, 1000.0f);
  for (int slot = 0; slot < 2; ++slot) {
    math::expectNear(camera.projection[slot], projection);
    // The eye is at (0, 0, -10) looking along +z, so (0, 1, -9) is one unit ahead of it: x and y
    // are kept and z becomes 1.
    math::expectNear(math::vec3TransformCoord({0, 1, -9}, camera.view[slot]), {0, 1, 1});
  }
  ASSERT_NE(world.lightVolumes, nullptr);
  EXPECT_NE(world.lightVolumes->volumeViews[2][2], nullptr);
  EXPECT_EQ(world.lightVolumes->viewport->width, 32.0f);
  EXPECT_EQ(world.lightVolumes->scale, 40.0f);
}

TEST_F(WorldSetup, MissingSceneIsReportedOnceAndStartUpGoesOn) {
  testing::internal::CaptureStderr();
  EXPECT_GE(setupScene({testDevice(), nullptr, 1024, 768}), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("no such file"), std::string::npos);
  // The first and last match are at the same place, so the message appears exactly once.
  EXPECT_EQ(said.find("no such file"), said.rfind("no such file"));
  ASSERT_NE(theWorld, nullptr);
  // A root node exists even when the scene file is missing.
  EXPECT_NE(theWorld->root, nullptr);
}

TEST_F(WorldSetup, DestructionTakesEveryViewAndClearsTheWorld) {
  folder_.write("scene/root.txt", "child scene/a.txt\n");
  folder_.write("scene/a.txt", "t J 0 1 2 3\n");
  ASSERT_GE(setupScene({testDevice(), nullptr, 1024, 768}), 0);
  int32_t result = 0;
  // The views are added by hand, taking ids from `nextViewId` as the readers do. This covers every
  // list `destroyWorld` must empty, with flat and cube views and with and without blur or
  // mirroring.
  theWorld->waterViews.push_back(createRenderView(testDevice(), theWorld->nextViewId++, 16, 16, false, true, &result));
  theWorld->environmentViews.push_back(createCubeRenderView(testDevice(), theWorld->nextViewId++, 8, false, &result));
  theWorld->spotViews.push_back(createRenderView(testDevice(), theWorld->nextViewId++, 16, 16, true, false, &result));
  theWorld->pointLightViews.push_back(createCubeRenderView(testDevice(), theWorld->nextViewId++, 8, true, &result));
  // `result` is checked once, after all four creations.
  ASSERT_GE(result, 0);
  destroyWorld(theWorld);
  EXPECT_EQ(theWorld, nullptr);
  // Passing null is accepted and does nothing.
  destroyWorld(nullptr);
}

}  // namespace
}  // namespace glowmere
