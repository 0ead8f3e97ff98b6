#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "app/update_thread.h"
#include "core/frame_slots.h"
#include "platform/os/named_event.h"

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
// Frames the main thread has released so far, counted before each release is made: frame n may
// only be computed once n releases have been counted.
std::atomic<int> releases{0};
std::atomic<int> framesAheadOfTheirRelease{0};
// The frame that stays inside the observer until teardown has asked the thread to end.
std::atomic<int> heldFrame{-1};
std::atomic<bool> heldFrameEntered{false};
std::atomic<bool> heldFrameSawTheStop{false};
std::atomic<bool> heldFrameFinished{false};

// Polls until the condition holds; false when it has not after a time no working thread needs.
template <typename Condition>
bool eventually(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

void recordFrame(int32_t slot, float delta, float time) {
  computedFrames.push_back({slot, delta, time});
  const int frame = frameCount.fetch_add(1) + 1;
  if (frame > releases) ++framesAheadOfTheirRelease;
  if (frame == heldFrame) {
    heldFrameEntered = true;
    heldFrameSawTheStop = eventually([] { return !updateThreadRunning; });
    heldFrameFinished = true;
  }
}

class FrameHandshake : public ::testing::Test {
 protected:
  void SetUp() override {
    computedFrames.clear();
    computedFrames.reserve(64);
    frameCount = 0;
    releases = 0;
    framesAheadOfTheirRelease = 0;
    heldFrame = -1;
    heldFrameEntered = false;
    heldFrameSawTheStop = false;
    heldFrameFinished = false;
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

// Each frame is computed only after its release: the observer compares every frame with the
// releases counted so far, and after each frame the thread has taken its release and waits again.
TEST_F(FrameHandshake, UpdateThreadWaitsForEveryHandOver) {
  os::ManualResetEvent& renderFinished = os::openNamedEvent(renderFinishedEventName);
  releases = 1;
  releaseFirstUpdateFrame();
  for (int n = 1; n <= 5; ++n) {
    ++releases;
    frameHandshake(0.01f, 0.01f * n);
    ASSERT_TRUE(eventually([&] { return frameCount >= n + 1; })) << "frame " << n + 1 << " was never computed";
    EXPECT_FALSE(renderFinished.isSet()) << "the update thread did not take the release of frame " << n + 1;
  }
  awaitUpdateFrame();
  stopUpdateThread();
  EXPECT_EQ(framesAheadOfTheirRelease.load(), 0) << "the update thread ran ahead of the main thread";
  EXPECT_EQ(frameCount.load(), 6) << "one frame for the first release and one for each hand-over";
}

// The stop arrives while frame 2 is inside the observer, which holds it until the thread has been
// told to end: the frame runs to its end, no further frame starts, and the thread is joined.
TEST_F(FrameHandshake, StopWhileAFrameIsComputedFinishesThatFrameAndEnds) {
  heldFrame = 2;
  releases = 2;
  releaseFirstUpdateFrame();
  frameHandshake(0.01f, 0.01f);  // frame 2 starts and is held
  ASSERT_TRUE(eventually([] { return heldFrameEntered.load(); })) << "frame 2 never started";
  auto stopped = std::async(std::launch::async, [] { stopUpdateThread(); });
  ASSERT_EQ(stopped.wait_for(60s), std::future_status::ready) << "teardown hung";
  EXPECT_TRUE(heldFrameSawTheStop) << "the stop did not arrive while frame 2 was being computed";
  EXPECT_TRUE(heldFrameFinished) << "teardown returned before the frame it interrupted had finished";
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
