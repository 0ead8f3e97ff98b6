#include <gtest/gtest.h>

#include "anim/activity_track.h"
#include "track_test_support.h"

namespace glowmere {
namespace {

bool step(ActivityTrack& track, float delta) {
  evaluate(track, delta);
  const bool written = track.active[updateSlot];
  std::swap(updateSlot, renderSlot);
  return written;
}

TEST(ActivityTrack, SwitchesWhenEachDurationRunsOut) {
  FrameStepper frames;
  ActivityTrack track;
  addKey(track, 5, true);
  addKey(track, 3, false);
  EXPECT_TRUE(track.active[0]);
  EXPECT_TRUE(track.active[1]);
  // Evaluated once a second: on until 8 s, off 8-13, on 13-16, off 16-21, on 21-24, off from 24.
  for (int second = 1; second <= 26; ++second) {
    const bool expected = second < 8 || (second >= 13 && second < 16) || (second >= 21 && second < 24);
    EXPECT_EQ(step(track, 1.0f), expected) << "at " << second << " s";
  }
}

TEST(ActivityTrack, StopMarkKeepsTheStateForGood) {
  FrameStepper frames;
  ActivityTrack track;
  addKey(track, 5, true);
  addKey(track, -1, false);
  for (int second = 1; second <= 12; ++second) EXPECT_TRUE(step(track, 1.0f)) << "at " << second << " s";
  EXPECT_TRUE(track.stopped);
}

// Off for 2 s, then on for good, in frames of 0.5 s. At 2 s (frame 4) the first duration runs
// out and its own state, off, holds; the 0 s key behind it runs out in the next frame (frame 5,
// at most one switch a frame), which switches on and reaches the stop mark. Frame 6 writes the
// other slot, and from then on both slots stay on.
TEST(ActivityTrack, ASwitchRightBeforeTheStopMarkHoldsInBothSlots) {
  FrameStepper frames;
  ActivityTrack track;
  addKey(track, 2, false);
  addKey(track, 0, true);
  addKey(track, -1, true);
  struct Frame {
    bool written, stopped, bothSlotsOn;
  };
  const Frame expected[] = {
      {false, false, false}, {false, false, false}, {false, false, false}, {false, false, false},
      {true, true, false},   {true, true, true},    {true, true, true},    {true, true, true},
  };
  int frame = 0;
  for (const Frame& e : expected) {
    ++frame;
    EXPECT_EQ(step(track, 0.5f), e.written) << "frame " << frame;
    EXPECT_EQ(track.stopped, e.stopped) << "frame " << frame;
    EXPECT_EQ(track.active[0] && track.active[1], e.bothSlotsOn) << "frame " << frame;
  }
  for (frame = 9; frame <= 20; ++frame) EXPECT_TRUE(step(track, 0.5f)) << "frame " << frame;
  EXPECT_TRUE(track.active[0]);
  EXPECT_TRUE(track.active[1]);
}

TEST(ActivityTrack, WithoutKeysIsOn) {
  FrameStepper frames;
  ActivityTrack track;
  EXPECT_TRUE(step(track, 1.0f));
  EXPECT_TRUE(step(track, 1.0f));
}

TEST(ActivityTrack, KeyLines) {
  const auto parse = [](std::string line, float& duration, bool& state) {
    TokenList tokens;
    splitLine(line, " ", tokens);
    return parseActivityKey(tokens, duration, state);
  };
  float duration = 0;
  bool state = false;
  EXPECT_TRUE(parse("s 5 JA", duration, state));
  EXPECT_EQ(duration, 5.0f);
  EXPECT_TRUE(state);
  EXPECT_TRUE(parse("s 2.9 no", duration, state));
  EXPECT_EQ(duration, 2.0f) << "whole seconds";
  EXPECT_FALSE(state);
  EXPECT_FALSE(parse("s 5", duration, state));
}

}  // namespace
}  // namespace glowmere
