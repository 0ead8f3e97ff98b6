// The frames allocate nothing: neither the update thread's frame (loudness, tracks, transforms,
// kinds, culling volumes, draw lists) nor, once everything is made, the main thread's rendering.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "../support/allocation_counter.h"
#include "../support/scene_folder.h"
#include "anim/sound_color_file.h"
#include "anim/sound_color_track.h"
#include "anim/sound_levels.h"
#include "anim/start_sound.h"
#include "app/engine_state.h"
#include "app/update_frame.h"
#include "app/update_thread.h"
#include "core/frame_slots.h"
#include "render/render_frame.h"
#include "render/renderer_setup.h"
#include "scene/scene_setup.h"

namespace glowmere::alloc_test {
namespace {

// The scene with every node kind (a mesh, an eye, a spot light, a point light, a water surface and
// a probe, with animated transforms, colours, schedules and a sound-driven colour), started as the
// player starts it, on a headless device, in a working folder of its own.
class EveryKindScene : public ::testing::Environment {
 public:
  static Renderer& renderer() {
    static Renderer shared;
    return shared;
  }

  void SetUp() override {
    folder_.emplace(sourcePath("tests/fixtures/every_kind"));

    resetEngineState();
    // A small render size keeps the rendered frames quick on the software rasterizer.
    setRenderSize(renderer(), 256, 192);
    ASSERT_GE(createRendererDevice(renderer()), 0);
    ASSERT_GE(createFrameResources(renderer()), 0);
    ASSERT_GE(setupScene(renderer().sceneTarget()), 0);
    musicPath = "sound/Default_Track.mp3";
    ASSERT_TRUE(readSoundColorFile("general/soundcolor.txt", {soundColorTrack, musicPath}));
    // Some sound, so that the sound-driven tracks add the loudness.
    for (std::atomic<float>& level : sampleLevels) level.store(0.2f, std::memory_order_relaxed);
    computeUpdateFrame();
  }

  void TearDown() override {
    releaseGpuResources(renderer());
    folder_.reset();
  }

 private:
  std::optional<WorkingSceneFolder> folder_;
};

const auto* const scene = ::testing::AddGlobalTestEnvironment(new EveryKindScene);

// 0.05 s a frame: 200 frames run through every key of the scene's tracks and schedules, the point
// light switching off and on again.
constexpr float frameDelta = 0.05f;
float totalTime = 0.0f;

// The main thread's hand-over between two frames (the slots swap, the times move on), then the
// update thread's frame.
void nextUpdateFrame() {
  totalTime += frameDelta;
  std::swap(updateSlot, renderSlot);
  updateDelta = frameDelta;
  updateTime = totalTime;
  computeUpdateFrame();
}

std::size_t drawListLength(const DrawListEntry* entry) {
  std::size_t length = 0;
  for (; entry != nullptr; entry = entry->next) ++length;
  return length;
}

TEST(FrameAllocations, CounterSeesTheProgramsAllocations) {
  static std::unique_ptr<int> kept;  // kept beyond the test, so the allocation cannot be left out
  AllocationCounter counter;
  kept = std::make_unique<int>(1);
  std::vector<int> grown(3);
  EXPECT_EQ(counter.count(), 2u);
  EXPECT_EQ(counter.driverCount(), 0u);
}

TEST(FrameAllocations, UpdateFramesAllocateNothing) {
  ASSERT_NE(theWorld, nullptr);
  const World& world = *theWorld;
  // Every kind with a view is there, and its view takes part.
  ASSERT_EQ(world.spotViews.size(), 1u);
  ASSERT_EQ(world.pointLightViews.size(), 1u);
  ASSERT_EQ(world.waterViews.size(), 1u);
  ASSERT_EQ(world.environmentViews.size(), 1u);
  for (int frame = 0; frame < 5; ++frame) nextUpdateFrame();

  std::size_t allocations = 0;
  std::size_t listed = 0;
  {
    AllocationCounter counter;
    for (int frame = 0; frame < 200; ++frame) {
      nextUpdateFrame();
      listed += drawListLength(world.mainView->drawList[updateSlot]);
      listed += drawListLength(world.spotViews[0]->drawList[updateSlot]);
      listed += drawListLength(world.environmentViews[0]->drawList[updateSlot]);
    }
    allocations = counter.count() + counter.driverCount();
    if (allocations != 0) counter.printStacks();
  }
  EXPECT_EQ(allocations, 0u) << "heap allocations in 200 update frames; their call stacks are above";
  // The frames did the work: the lists were filled (4 + 3 + 4 entries a frame).
  EXPECT_EQ(listed, 200u * 11u);
  EXPECT_NE(world.mainView->camera->eye[updateSlot].z, 0.0f) << "the eye placed the main camera";
}

// Steps update frames, without drawing, until the condition holds; false when it never does.
template <typename Condition>
bool advanceUntil(Condition condition) {
  for (int frame = 0; frame < 400; ++frame) {
    if (condition()) return true;
    nextUpdateFrame();
  }
  return false;
}

// The graphics layer links a program and makes a framebuffer at the first draw of each new
// combination: its caches have their room made in advance, so that a light switching on for the
// first time mid-run (its shadow and lighting passes drawn for the first time) allocates nothing
// of ours.
TEST(FrameAllocations, ALightSwitchingOnForTheFirstTimeAllocatesNothingOfOurs) {
  const CubeCamera& pointLight = *theWorld->pointLightViews[0]->camera;
  ASSERT_TRUE(advanceUntil([&] { return !pointLight.active[renderSlot]; }));
  for (int frame = 0; frame < 2; ++frame) {
    renderFrame(EveryKindScene::renderer(), frameDelta, totalTime);
    nextUpdateFrame();
  }
  ASSERT_TRUE(advanceUntil([&] { return pointLight.active[renderSlot]; }));
  AllocationCounter counter;
  renderFrame(EveryKindScene::renderer(), frameDelta, totalTime);
  if (counter.count() != 0) counter.printStacks();
  EXPECT_EQ(counter.count(), 0u) << "heap allocations in the light's first frame; their call stacks are above";
  nextUpdateFrame();
}

TEST(FrameAllocations, RenderFramesAllocateNothingOnceEveryViewHasBeenDrawn) {
  // The graphics layer links a program and makes a framebuffer for each new combination at its
  // first draw, and the driver compiles its shader variants then: every view is drawn in each
  // state of the scene first. The point light's schedule is the scene's only one.
  const CubeCamera& pointLight = *theWorld->pointLightViews[0]->camera;
  const bool states[] = {true, false};
  for (bool on : states) {
    ASSERT_TRUE(advanceUntil([&] { return pointLight.active[renderSlot] == on; }));
    for (int frame = 0; frame < 2; ++frame) {
      renderFrame(EveryKindScene::renderer(), frameDelta, totalTime);
      nextUpdateFrame();
    }
  }

  std::size_t allocations = 0;
  std::size_t driverAllocations = 0;
  for (bool on : states) {
    ASSERT_TRUE(advanceUntil([&] { return pointLight.active[renderSlot] == on; }));
    for (int frame = 0; frame < 4; ++frame) {
      AllocationCounter counter;
      renderFrame(EveryKindScene::renderer(), frameDelta, totalTime);
      if (counter.count() != 0 && allocations == 0) counter.printStacks();
      allocations += counter.count();
      driverAllocations += counter.driverCount();
      EXPECT_GT(EveryKindScene::renderer().gpu.frameIndexCount, 0u) << "the frame drew the scene";
      nextUpdateFrame();
    }
  }
  EXPECT_EQ(allocations, 0u) << "heap allocations in 8 rendered frames; the first one's call stacks are above";
  RecordProperty("driverAllocations", static_cast<int>(driverAllocations));
}

}  // namespace
}  // namespace glowmere::alloc_test
