/*
 * These tests turn key lines into keys through the parse functions and addKey, then play
 * ScalarTrack and ColorTrack frame by frame through FrameStepper. The first J key replaces a
 * track's initial value, while an SO line sets a loudness factor rather than adding a key. Each
 * step writes the update slot and then swaps the slots, and the loudness array is indexed by those
 * same slots. The tests cover looping, time carried between frames, stop and pause keys, and the
 * loudness term.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "anim/value_track.h"
#include "track_test_support.h"

namespace glowmere {
namespace {

// The line is taken by value because splitLine consumes the string it splits.
TokenList tokensOf(std::string line) {
  TokenList tokens;
  splitLine(line, " ", tokens);
  return tokens;
}

void add(ScalarTrack& track, const char* line) {
  TrackKey key;
  float value = 0;
  // A failed ASSERT here only returns from add, so the calling test goes on with fewer keys.
  ASSERT_TRUE(parseScalarKey(tokensOf(line), key, value)) << line;
  addKey(track, key, value);
}

std::vector<float> play(ScalarTrack& track, float delta, int frames) {
  FrameStepper stepper;
  std::vector<float> out;
  for (int i = 0; i < frames; ++i) out.push_back(stepper.step(track, delta));
  return out;
}

TEST(KeyParsers, ReadEveryKindAndRejectShortOrUnknownLines) {
  struct Case {
    const char* line;
    bool accepted;
    int16_t kind;
    float duration;
    math::Vec3 value;
  };
  // A key line holds a name, a kind letter, a duration and then the values. P takes a pause kind
  // added to KeyPause, and S has no values. SO takes factors but no duration, so its duration
  // reads 0. Kind letters are case-sensitive.
  const Case cases[] = {
      {"t J 2 1 2 3", true, KeyJump, 2, {1, 2, 3}},
      {"t I 0.5 -1 0 4", true, KeyLerp, 0.5f, {-1, 0, 4}},
      {"t P 3 0", true, KeyPause, 3, {}},
      {"t P 3 2", true, KeyPause + 2, 3, {}},
      {"t S 1", true, KeyStop, 1, {}},
      {"t SO 1 2 3", true, KeySoundOffset, 0, {1, 2, 3}},
      {"t I 2 1 2", false, 0, 0, {}},
      {"t X 1 2 3 4", false, 0, 0, {}},
      {"t P 3", false, 0, 0, {}},
      {"t SO 1 2", false, 0, 0, {}},
      {"t j 0 1 2 3", false, 0, 0, {}},
      {"t J", false, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Odd starting values would show any field an accepted line leaves unwritten.
    TrackKey key{99, 99};
    math::Vec3 value{9, 9, 9};
    EXPECT_EQ(parseVec3Key(tokensOf(c.line), key, value), c.accepted);
    if (!c.accepted) continue;
    EXPECT_EQ(key.kind, c.kind);
    EXPECT_EQ(key.duration, c.duration);
    EXPECT_EQ(value.x, c.value.x);
    EXPECT_EQ(value.y, c.value.y);
    EXPECT_EQ(value.z, c.value.z);
  }
}

TEST(KeyParsers, ScalarAndColorTokenCounts) {
  TrackKey key;
  float scalar = 0;
  EXPECT_TRUE(parseScalarKey(tokensOf("rx J 0 0.5"), key, scalar));
  EXPECT_EQ(scalar, 0.5f);
  EXPECT_TRUE(parseScalarKey(tokensOf("rx SO 0.25"), key, scalar));
  EXPECT_EQ(key.kind, KeySoundOffset);
  EXPECT_EQ(scalar, 0.25f);
  EXPECT_FALSE(parseScalarKey(tokensOf("rx J 0"), key, scalar));
  math::Color color;
  EXPECT_TRUE(parseColorKey(tokensOf("s J 0 1 0.5 0 1"), key, color));
  EXPECT_EQ(color.g, 0.5f);
  EXPECT_EQ(color.a, 1.0f);
  // A colour key needs four values after the duration, and a colour SO line needs four factors.
  EXPECT_FALSE(parseColorKey(tokensOf("s J 0 1 0 0"), key, color));
  EXPECT_TRUE(parseColorKey(tokensOf("s SO 1 0 0 0"), key, color));
  EXPECT_FALSE(parseColorKey(tokensOf("s SO 1 0 0"), key, color));
}

TEST(ValueTrack, WithoutKeysKeepsTheInitialValue) {
  ScalarTrack track(7.0f);
  add(track, "x SO 1");  // a sound factor alone adds no key
  loudness[0] = loudness[1] = 1.0f;
  // With no keys, the factor adds nothing: loudness 1 with factor 1 still shows 7.
  EXPECT_EQ(play(track, 0.5f, 3), (std::vector<float>{7, 7, 7}));
  EXPECT_EQ(track.value[0], 7.0f);
  EXPECT_EQ(track.value[1], 7.0f);
}

TEST(ValueTrack, FirstKeyReplacesTheInitialValue) {
  ScalarTrack track(7.0f);
  add(track, "x J 0 3");
  EXPECT_EQ(track.value[0], 3.0f);
  EXPECT_EQ(track.value[1], 3.0f);
  EXPECT_EQ(track.startValue, 3.0f);
  EXPECT_EQ(play(track, 0.1f, 3), (std::vector<float>{3, 3, 3}));
}

TEST(ValueTrack, JumpThenLerpLoops) {
  ScalarTrack track;
  add(track, "x J 0 0");
  add(track, "x I 2 4");
  // Up from 0 to 4 over 2 s, 4 shown for one frame, then again from 0.
  EXPECT_EQ(play(track, 0.5f, 9), (std::vector<float>{1, 2, 3, 4, 1, 2, 3, 4, 1}));
}

TEST(ValueTrack, PassesOneKeyBoundaryPerEvaluation) {
  ScalarTrack track;
  add(track, "x J 1 0");
  add(track, "x J 1 10");
  add(track, "x J 1 20");
  // Four 5 s frames add 20 s. Since each frame moves past only one key boundary, 16 s remain
  // unused.
  EXPECT_EQ(play(track, 5.0f, 4), (std::vector<float>{0, 10, 20, 0}));
  EXPECT_EQ(track.elapsed, 16.0f) << "surplus time stays for later frames";
}

TEST(ValueTrack, StopKeyFreezesTheShownValue) {
  ScalarTrack track;
  add(track, "x J 0 0");
  add(track, "x I 1 10");
  add(track, "x S 1");
  add(track, "x J 0 99");
  EXPECT_EQ(play(track, 0.5f, 5), (std::vector<float>{5, 5, 5, 5, 5}));
  EXPECT_TRUE(track.stopped);
  EXPECT_EQ(track.value[0], 5.0f);
  EXPECT_EQ(track.value[1], 5.0f);
}

TEST(ValueTrack, SoundDrivenStopHoldsOneValueInBothSlots) {
  // A sound-driven track that stops must not go on alternating between its two slots: after the
  // stop frame every frame shows the same value, whatever the loudness does.
  ScalarTrack track;
  add(track, "scale J 0 1");
  add(track, "scale S 1");
  add(track, "scale SO 0.6");
  FrameStepper stepper;
  std::vector<float> shown;
  for (int frame = 0; frame < 8; ++frame) {
    // The loudness written cycles through 0.25, 0.5 and 0.75, so a value still tied to it would
    // change every frame.
    loudness[updateSlot] = 0.25f * static_cast<float>(frame % 3 + 1);
    shown.push_back(stepper.step(track, 0.5f));
  }
  ASSERT_TRUE(track.stopped);
  EXPECT_FLOAT_EQ(shown[0], 1.0f + 0.25f * 0.6f) << "the stop frame: the value held plus its loudness term";
  EXPECT_EQ(track.value[0], track.value[1]);
  for (std::size_t frame = 1; frame < shown.size(); ++frame) EXPECT_EQ(shown[frame], shown[0]) << "frame " << frame;
}

TEST(ValueTrack, PauseHoldsAndTheNextKeyStartsPerPauseKind) {
  struct Case {
    const char* pause;
    std::vector<float> expected;
  };
  const Case cases[] = {
      // n = 0: the next I key starts from the value reached before the pause.
      {"x P 1 0", {5, 10, 10, 10, 15, 20, 5}},
      // n = 1: the next I key starts from zero.
      {"x P 1 1", {5, 10, 10, 0, 10, 20, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pause);
    ScalarTrack track;
    add(track, "x J 0 0");
    add(track, "x I 1 10");
    add(track, c.pause);
    add(track, "x I 1 20");
    EXPECT_EQ(play(track, 0.5f, 7), c.expected);
  }
}

TEST(ValueTrack, PauseAddsTheLoudnessOnceToTheHeldValue) {
  ScalarTrack track;
  add(track, "x J 0 2");
  add(track, "x P 10 0");
  add(track, "x SO 1");
  FrameStepper stepper;
  loudness[0] = loudness[1] = 0.5f;
  // The held value 2 plus factor 1 times loudness 0.5 gives 2.5 every frame, so the loudness term
  // does not pile up while the pause holds.
  for (int frame = 0; frame < 6; ++frame) EXPECT_EQ(stepper.step(track, 0.5f), 2.5f) << "frame " << frame;
}

TEST(ValueTrack, SoundFactorAddsTheUpdateSlotLoudness) {
  ColorTrack track;
  TrackKey key;
  math::Color value;
  ASSERT_TRUE(parseColorKey(tokensOf("s J 0 0.1 0.2 0.3 0.4"), key, value));
  addKey(track, key, value);
  ASSERT_TRUE(parseColorKey(tokensOf("s SO 1 0 0 0"), key, value));
  addKey(track, key, value);
  FrameStepper stepper;
  loudness[updateSlot] = 0.5f;
  loudness[renderSlot] = 0.25f;
  // Only the update slot's loudness counts: r = 0.1 + 1 × 0.5 = 0.6, while g and a have factor 0
  // and stay unchanged. The render slot's 0.25 would give 0.35.
  const math::Color out = stepper.step(track, 0.1f);
  EXPECT_FLOAT_EQ(out.r, 0.6f);
  EXPECT_FLOAT_EQ(out.g, 0.2f);
  EXPECT_FLOAT_EQ(out.a, 0.4f);
}

TEST(ValueTrack, ZeroLengthLerpReachesItsValueAtOnce) {
  ScalarTrack track;
  add(track, "x J 1 0");
  add(track, "x I 0 8");
  const std::vector<float> out = play(track, 0.5f, 4);
  for (float v : out) EXPECT_FALSE(std::isnan(v));
  EXPECT_EQ(out, (std::vector<float>{0, 8, 8, 8}));
}

}  // namespace
}  // namespace glowmere
