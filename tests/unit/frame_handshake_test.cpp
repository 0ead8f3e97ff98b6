#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "app/update_thread.h"
#include "core/frame_slots.h"

namespace glowmere {
namespace {

using namespace std::chrono_literals;

struct ComputedFrame {
  int32_t slot;
  float delta;
  float time;
};

// Written by the update thread inside a frame, read by the test after a hand-over.
std::vector<ComputedFrame> computedFrames;
std::atomic<int> frameCount{0};
std::atomic<int> slowFrame{-1};

void recordFrame(int32_t slot, float delta, float time) {
  computedFrames.push_back({slot, delta, time});
  if (frameCount.fetch_add(1) + 1 == slowFrame) std::this_thread::sleep_for(200ms);
}

class FrameHandshake : public ::testing::Test {
 protected:
  void SetUp() override {
    computedFrames.clear();
    computedFrames.reserve(64);
    frameCount = 0;
    slowFrame = -1;
    setUpdateFrameObserver(&recordFrame);
    startUpdateThread();
  }
  void TearDown() override {
    stopUpdateThread();
    setUpdateFrameObserver(nullptr);
  }
};

TEST_F(FrameHandshake, FirstFrameIsSlotZeroWithZeroTimes) {
  releaseFirstUpdateFrame();
  frameHandshake(0.25f, 0.25f);
  EXPECT_EQ(updateSlot, 1);
  EXPECT_EQ(renderSlot, 0);
  stopUpdateThread();
  // The frame released by that handshake may or may not have started before the stop.
  ASSERT_GE(computedFrames.size(), 1u);
  ASSERT_LE(computedFrames.size(), 2u);
  EXPECT_EQ(computedFrames[0].slot, 0);
  EXPECT_EQ(computedFrames[0].delta, 0.0f);
  EXPECT_EQ(computedFrames[0].time, 0.0f);
}

TEST_F(FrameHandshake, SlotsAlternateAndCarryTheHandedTimes) {
  releaseFirstUpdateFrame();
  float total = 0.0f;
  for (int n = 1; n <= 7; ++n) {
    const float delta = 0.01f * static_cast<float>(n);
    total += delta;
    frameHandshake(delta, total);
    EXPECT_EQ(renderSlot, n % 2 == 1 ? 0 : 1) << "after " << n << " handshakes";
    EXPECT_NE(updateSlot, renderSlot);
  }
  frameHandshake(1.0f, 1.0f);  // waits until frame 7 is computed
  stopUpdateThread();
  // Frame n (after handshake n) was computed into the slot that handshake made the update slot,
  // with the times it handed over.
  ASSERT_GE(computedFrames.size(), 8u);
  float expectedTotal = 0.0f;
  for (int n = 1; n <= 7; ++n) {
    const float delta = 0.01f * static_cast<float>(n);
    expectedTotal += delta;
    EXPECT_EQ(computedFrames[n].slot, n % 2);
    EXPECT_EQ(computedFrames[n].delta, delta);
    EXPECT_EQ(computedFrames[n].time, expectedTotal);
  }
}

TEST_F(FrameHandshake, UpdateThreadWaitsForEveryHandOver) {
  releaseFirstUpdateFrame();
  for (int n = 1; n <= 5; ++n) {
    frameHandshake(0.01f, 0.01f * n);
    std::this_thread::sleep_for(20ms);
    EXPECT_LE(frameCount.load(), n + 1) << "the update thread ran ahead of the main thread";
  }
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(frameCount.load(), 6);
}

TEST_F(FrameHandshake, StopWhileAFrameIsComputedFinishesThatFrameAndEnds) {
  slowFrame = 2;
  releaseFirstUpdateFrame();
  frameHandshake(0.01f, 0.01f);  // frame 2 starts and takes a while
  std::this_thread::sleep_for(20ms);
  auto stopped = std::async(std::launch::async, [] { stopUpdateThread(); });
  ASSERT_EQ(stopped.wait_for(10s), std::future_status::ready) << "teardown hung";
  EXPECT_EQ(frameCount.load(), 2);
  EXPECT_FALSE(updateThreadStarted());
}

TEST_F(FrameHandshake, StopBeforeTheFirstFrameComputesNothing) {
  stopUpdateThread();
  EXPECT_EQ(frameCount.load(), 0);
  EXPECT_FALSE(updateThreadStarted());
}

}  // namespace
}  // namespace glowmere
