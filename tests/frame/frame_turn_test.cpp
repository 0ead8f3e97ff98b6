// The main loop's frame turn on a headless device with the real update thread: which times the
// frame it renders and the frame it hands over are computed with.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "app/frame_timer.h"
#include "app/frame_turn.h"
#include "app/update_thread.h"
#include "frame_test_support.h"
#include "gpu/frame_readback.h"
#include "render/render_frame.h"

namespace glowmere::frametest {
namespace {

struct ComputedFrame {
  float delta, time;
};
// Written by the update thread at the end of each frame, then counted; read by the main thread
// up to the count.
std::vector<ComputedFrame> computedFrames;
std::atomic<size_t> framesComputed{0};

void recordFrame(int32_t, float delta, float time) {
  computedFrames.push_back({delta, time});
  ++framesComputed;
}

// Waits for the update thread's frame with that count; false when it has not come after a time no
// working thread needs.
bool frameComputed(size_t count) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (framesComputed < count) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

Picture backBuffer() {
  Picture picture;
  EXPECT_GE(readBackBuffer(playerRenderer().gpu, picture.rgba, picture.width, picture.height), 0);
  return picture;
}

// Water whose ripples run a hundred times faster than the scene time, so that the picture shows
// which time it was drawn with. Each turn renders the frame the update thread computed with the
// previous turn's times, and hands it this turn's: drawn again with the previous turn's times the
// picture is the same, with this turn's the ripples have moved on.
TEST(FrameTurn, RendersTheFrameComputedWithThePreviousTurnsTimesAndHandsOverItsOwn) {
  ScenePlayer scene("lit_scene",
                    {{"scene/root.txt", "child scene/eye.txt\nchild scene/water.txt\nchild scene/spot.txt\n"},
                     {"scene/water_spec.txt",
                      "w 30\nh 30\nwaterSpeed 0.01\nvar material\ns J 0 0 1 7 8\nvar color\ns J 0 0.2 0.4 0.6 1\n"}});
  ASSERT_TRUE(scene.started());
  computedFrames.clear();
  computedFrames.reserve(16);
  framesComputed = 0;
  setUpdateFrameObserver(&recordFrame);
  startUpdateThread();
  releaseFirstUpdateFrame();
  FrameClock clock;
  FrameTimer timer;
  timer.start();
  for (int turn = 1; turn <= 3; ++turn) {
    SCOPED_TRACE(testing::Message() << "turn " << turn);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // a frame's time: 5 s of ripples
    ASSERT_GE(runFrameTurn(playerRenderer(), clock, timer), 0);
    const Picture turned = backBuffer();
    // The first release computed frame 1; turn n hands over frame n + 1.
    ASSERT_TRUE(frameComputed(turn + 1)) << "the frame handed over was never computed";
    EXPECT_EQ(computedFrames[turn].delta, clock.delta);
    EXPECT_EQ(computedFrames[turn].time, clock.total);
    EXPECT_GE(clock.delta, 0.05f);

    renderFrame(playerRenderer(), clock.previousDelta, clock.previousTotal);
    EXPECT_LE(largestDifference(turned, backBuffer()), 1) << "not drawn with the previous turn's times";
    renderFrame(playerRenderer(), clock.delta, clock.total);
    EXPECT_GT(largestDifference(turned, backBuffer()), 20) << "this turn's times draw the same picture";
  }
  awaitUpdateFrame();
  stopUpdateThread();
  setUpdateFrameObserver(nullptr);
}

// The frame time the title shows, in milliseconds; negative when the title is not the statistics.
double titleMilliseconds() {
  double rate = 0.0, milliseconds = -1.0;
  unsigned polys = 0;
  if (std::sscanf(playerRenderer().title, "Glowmere [ %lf fps - %lf ms - %u polys]", &rate, &milliseconds, &polys) != 3)
    return -1.0;
  return milliseconds;
}

// A loop from 0.2 s to 0.3 s, paused on two turns: the scene jumps back (built anew) every few
// turns and stands still while paused.
class PausingLoop : public LoopDirector {
 public:
  using LoopDirector::LoopDirector;
  int32_t direct(Renderer& renderer, float frameTime, SteppedFrames& shown, bool& moved) override {
    const int32_t result = LoopDirector::direct(renderer, frameTime, shown, moved);
    if (moved) ++moves;
    return result;
  }
  bool paused() const override { return pause; }

  bool pause = false;
  int moves = 0;
};

// Every turn takes at least the 60 ms the test waits before it, so no title after the first may
// show less: not after a jump back (the step the jump was computed with is 33 ms) nor while paused
// (where the scene's delta is 0).
TEST(FrameTurn, TheTitleShowsTheWallClockFrameTimeAcrossJumpsAndPauses) {
  ScenePlayer scene("lit_scene", {{"scene/root.txt", "child scene/eye.txt\nchild scene/spot.txt\n"}});
  ASSERT_TRUE(scene.started());
  const std::vector<int16_t> silence;
  PausingLoop director(SceneLoop{0.2f, 0.3f, &silence}, keepSceneStart());
  startUpdateThread();
  releaseFirstUpdateFrame();
  FrameClock clock;
  FrameTimer timer;
  timer.start();
  constexpr double waited = 60.0;
  for (int turn = 1; turn <= 10; ++turn) {
    SCOPED_TRACE(testing::Message() << "turn " << turn << " after " << director.moves << " jumps");
    director.pause = turn == 5 || turn == 6;
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(waited));
    ASSERT_GE(runFrameTurn(playerRenderer(), clock, timer, &director), 0);
    if (turn == 1) continue;  // measured from the start of the loop: no whole turn yet
    EXPECT_GE(titleMilliseconds(), waited) << playerRenderer().title;
    EXPECT_LT(titleMilliseconds(), 60'000.0) << playerRenderer().title;
  }
  EXPECT_GE(director.moves, 2) << "the loop never jumped back";
  awaitUpdateFrame();
  stopUpdateThread();
}

}  // namespace
}  // namespace glowmere::frametest
