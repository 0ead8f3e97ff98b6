// Wall-clock time becoming scene time in the main loop's frame turn, on a counter the test moves.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/frame_timer.h"
#include "app/frame_turn.h"
#include "test_counter.h"

namespace glowmere {
namespace {

constexpr int64_t millisecond = 1'000'000;

class FrameClockTurns : public ::testing::Test {
 protected:
  void SetUp() override {
    test_counter::now = 5'000 * millisecond;  // the counter's origin lies far back
    test_counter::readCost = 0;
    timer.start();
  }
  void TearDown() override { test_counter::readCost = 0; }

  FrameTimer timer;
  FrameClock clock;
};

// Each turn's delta is the time since the previous turn, its total the sum of the deltas, and the
// previous turn's pair is kept for the frame rendered in this turn (the one computed with it).
TEST_F(FrameClockTurns, DeltasAddUpAndThePreviousTurnsTimesAreKept) {
  struct Turn {
    int64_t passed;  // nanoseconds since the previous turn
    float delta, total;
  };
  const Turn turns[] = {
      {16 * millisecond, 0.016f, 0.016f},
      {34 * millisecond, 0.034f, 0.050f},
      {250 * millisecond, 0.250f, 0.300f},
      {0, 0.0f, 0.300f},
      {1'700 * millisecond, 1.700f, 2.000f},
  };
  float previousDelta = 0.0f, previousTotal = 0.0f;
  int number = 0;
  for (const Turn& turn : turns) {
    SCOPED_TRACE(testing::Message() << "turn " << ++number);
    test_counter::now += turn.passed;
    advanceFrameClock(clock, timer);
    EXPECT_FLOAT_EQ(clock.delta, turn.delta);
    EXPECT_FLOAT_EQ(clock.total, turn.total);
    EXPECT_EQ(clock.previousDelta, previousDelta);
    EXPECT_EQ(clock.previousTotal, previousTotal);
    previousDelta = clock.delta;
    previousTotal = clock.total;
  }
}

// The music plays on the wall clock from the scene's start. Each turn's delta runs from the
// previous turn's reading of the counter to this turn's, so the scene's total keeps up with the
// counter's time since the start, the music's position, however long a reading takes: after a
// minute of frames at 60 a second, reading the counter in no time or in 20 microseconds, the scene
// is behind the music only by what single-precision sums may round away (half a unit in the last
// place below 64 s, 1.9 microseconds, a turn: 6.9 ms). Restarting the timer after each reading
// would lose 72 ms with the slow reads.
TEST_F(FrameClockTurns, TheSceneTimeKeepsUpWithTheMusic) {
  constexpr int turns = 60 * 60;
  for (const int64_t readCost : {0, 20'000}) {
    SCOPED_TRACE(testing::Message() << "reads of " << readCost << " ns");
    clock = FrameClock{};
    test_counter::readCost = 0;
    timer.start();
    const int64_t start = test_counter::now;
    test_counter::readCost = readCost;
    for (int turn = 0; turn < turns; ++turn) {
      test_counter::now += 16'600'000;  // the frame's work between the turns
      advanceFrameClock(clock, timer);
    }
    // The last turn's scene time was taken at the counter's last reading.
    const double music = static_cast<double>(timer.currentCount - start) / test_counter::ticksPerSecond;
    EXPECT_GT(music, 59.7);
    const double rounding = turns * 0.5 * (64.0 / (1 << 24));
    EXPECT_NEAR(clock.total, music, rounding) << "the scene drifted from its music";
  }
}

// The title shows the wall-clock time of the last whole frame turn, whatever the scene time does:
// a held (paused) turn is measured like any other, and after a move of the scene (a jump, a loop's
// return, a reload) the figure is that of a real turn, never the step the move was computed with
// nor the part of a turn after the timer was restarted.
TEST_F(FrameClockTurns, TheFrameTimeIsThatOfTheLastWholeTurn) {
  enum class Step { advance, hold, move };
  struct Turn {
    Step step;
    int64_t passed;       // nanoseconds of the frame's work since the previous reading
    float frameSeconds;   // what the title shows afterwards
  };
  const Turn turns[] = {
      {Step::advance, 3 * millisecond, 0.0f},      // from the start of the loop: no whole turn yet
      {Step::advance, 40 * millisecond, 0.040f},
      {Step::hold, 30 * millisecond, 0.030f},      // paused: the scene stands, the frames go on
      {Step::hold, 31 * millisecond, 0.031f},
      {Step::advance, 45 * millisecond, 0.045f},
      {Step::move, 900 * millisecond, 0.045f},     // the move's own time is no frame's
      {Step::advance, 12 * millisecond, 0.045f},   // from the restart after the move: part of a turn
      {Step::advance, 50 * millisecond, 0.050f},
  };
  const SteppedFrames shown{1, 1.0f / 30.0f, 8.0f};
  int number = 0;
  for (const Turn& turn : turns) {
    SCOPED_TRACE(testing::Message() << "turn " << ++number);
    test_counter::now += turn.passed;
    switch (turn.step) {
      case Step::advance:
        advanceFrameClock(clock, timer);
        break;
      case Step::hold:
        holdFrameClock(clock, timer);
        EXPECT_EQ(clock.delta, 0.0f) << "a held turn moves no scene time";
        break;
      case Step::move:
        resumeFrameClock(clock, timer, shown);
        EXPECT_EQ(clock.previousDelta, shown.delta);
        EXPECT_EQ(clock.previousTotal, shown.time);
        break;
    }
    EXPECT_FLOAT_EQ(clock.frameSeconds, turn.frameSeconds);
  }
}

}  // namespace
}  // namespace glowmere
