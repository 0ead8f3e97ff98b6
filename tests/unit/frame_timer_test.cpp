#include <gtest/gtest.h>

#include "app/frame_timer.h"
#include "platform/os/thread_affinity.h"

namespace glowmere {
namespace {

// Runs the timer's reads with the calling thread restricted to `mask` and checks that each read
// hands the thread its mask back.
void expectAffinityKept(const os::AffinityMask& mask) {
  const os::AffinityMask original = os::setCurrentThreadAffinity(mask);
  const os::AffinityMask before = os::currentThreadAffinity();
  FrameTimer timer;
  timer.start();
  EXPECT_TRUE(os::currentThreadAffinity() == before) << "start changed the affinity";
  timer.elapsed();
  EXPECT_TRUE(os::currentThreadAffinity() == before) << "elapsed changed the affinity";
  os::setCurrentThreadAffinity(original);
}

TEST(FrameTimer, ReadsRestoreTheThreadAffinity) {
  const os::AffinityMask all = os::currentThreadAffinity();
  expectAffinityKept(all);
  // A thread that may not run on the timer's processor gets its own mask back too.
  int other = -1;
  for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
    if (CPU_ISSET(processor, &all.processors) && processor != frameTimerProcessor()) other = processor;
  }
  if (other < 0) GTEST_SKIP() << "only one processor available";
  expectAffinityKept(os::AffinityMask::single(other));
}

TEST(FrameTimer, PinsEveryReadToTheSameProcessor) {
  const int first = frameTimerProcessor();
  EXPECT_GE(first, 0);
  const os::AffinityMask allowed = os::currentThreadAffinity();
  EXPECT_TRUE(CPU_ISSET(first, &allowed.processors));
  EXPECT_EQ(frameTimerProcessor(), first);
}

TEST(FrameTimer, ElapsedGrowsFromTheSameStart) {
  FrameTimer timer;
  EXPECT_EQ(timer.ticksPerSecond, 1e9);
  timer.start();
  const double first = timer.elapsed();
  const int64_t start = timer.startCount;
  volatile double sink = 0;
  for (int i = 0; i < 100000; ++i) sink = sink + i;
  const double second = timer.elapsed();
  EXPECT_GE(first, 0.0);
  EXPECT_GT(second, first);
  EXPECT_EQ(timer.startCount, start) << "elapsed must not restart the timer";
  EXPECT_EQ(second, static_cast<double>(timer.currentCount - timer.startCount) / timer.ticksPerSecond);
}

TEST(FrameTimer, ElapsedWithoutStartMeasuresFromTheCounterOrigin) {
  FrameTimer timer;
  const double sinceOrigin = timer.elapsed();
  EXPECT_EQ(timer.startCount, 0);
  EXPECT_GT(sinceOrigin, 0.0);
  EXPECT_EQ(sinceOrigin, static_cast<double>(timer.currentCount) / timer.ticksPerSecond);
}

TEST(FrameTimer, UnknownFrequencyNeverGivesPositiveTimes) {
  FrameTimer timer([](int64_t&) { return false; });
  EXPECT_EQ(timer.ticksPerSecond, -1.0);
  timer.start();
  EXPECT_LE(timer.elapsed(), 0.0);
  EXPECT_LE(timer.elapsed(), 0.0);
}

}  // namespace
}  // namespace glowmere
