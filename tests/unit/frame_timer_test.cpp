#include <gtest/gtest.h>

#include <chrono>
#include <thread>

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

// A nanosecond: what separate roundings of the seconds compared below may differ by.
constexpr double slack = 1e-9;

// Seconds on the system's monotonic clock, read independently of the timer.
double monotonicSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The timer's reading lies between the time that surely passed between its start and the read
// (the sleep, bracketed inside) and the time around both calls (bracketed outside); a second
// read measures from the same start.
TEST(FrameTimer, ElapsedIsTheWallClockTimeSinceTheStart) {
  FrameTimer timer;
  const double beforeStart = monotonicSeconds();
  timer.start();
  const double afterStart = monotonicSeconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const double beforeFirst = monotonicSeconds();
  const double first = timer.elapsed();
  const double afterFirst = monotonicSeconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const double beforeSecond = monotonicSeconds();
  const double second = timer.elapsed();
  const double afterSecond = monotonicSeconds();
  EXPECT_GE(first, beforeFirst - afterStart - slack);
  EXPECT_LE(first, afterFirst - beforeStart + slack);
  EXPECT_GE(second, beforeSecond - afterStart - slack) << "elapsed must not restart the timer";
  EXPECT_LE(second, afterSecond - beforeStart + slack);
  EXPECT_GE(first, 0.030);
  EXPECT_GE(second, 0.050);
}

// Before any start the timer measures from the counter's origin, the monotonic clock's zero.
TEST(FrameTimer, ElapsedWithoutStartMeasuresFromTheCounterOrigin) {
  FrameTimer timer;
  const double before = monotonicSeconds();
  const double sinceOrigin = timer.elapsed();
  const double after = monotonicSeconds();
  EXPECT_GE(sinceOrigin, before - slack);
  EXPECT_LE(sinceOrigin, after + slack);
}

// The counter ticks in nanoseconds; a frequency query that claims half a billion ticks a second
// makes every reading twice the time that passed: 30 ms of sleep read as at least 60 ms.
TEST(FrameTimer, ElapsedDividesTheTicksByTheQueriedFrequency) {
  FrameTimer timer([](int64_t& ticksPerSecond) {
    ticksPerSecond = 500'000'000;
    return true;
  });
  EXPECT_EQ(timer.ticksPerSecond, 5e8);
  const double beforeStart = monotonicSeconds();
  timer.start();
  const double afterStart = monotonicSeconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const double beforeRead = monotonicSeconds();
  const double reading = timer.elapsed();
  const double afterRead = monotonicSeconds();
  EXPECT_GE(reading, 2.0 * (beforeRead - afterStart) - slack);
  EXPECT_LE(reading, 2.0 * (afterRead - beforeStart) + slack);
  EXPECT_GE(reading, 0.060);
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
