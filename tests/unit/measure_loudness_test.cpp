#include <gtest/gtest.h>

#include <vector>

#include "anim/loudness.h"
#include "anim/measure_loudness.h"
#include "anim/music_levels.h"
#include "anim/sound_color_track.h"
#include "anim/sound_levels.h"
#include "app/engine_state.h"
#include "app/update_thread.h"
#include "core/frame_slots.h"
#include "platform/audio/mixed_output_receiver.h"

namespace glowmere {
namespace {

// |ln(mean level)| / 6 for a few means.
constexpr float loudnessOfHalf = 0.11552453f;      // ln 2 / 6
constexpr float loudnessOfQuarter = 0.23104906f;   // ln 4 / 6
constexpr float loudnessOfOneHundredth = 0.76752836f;  // ln 100 / 6

void fillLevels(float level) {
  for (auto& entry : sampleLevels) entry.store(level);
}

// Sets up one update frame: the slots, the render slot's loudness (the previous frame's) and the
// frame delta; leaves every global as it was found.
class MeasureLoudness : public ::testing::Test {
 protected:
  void TearDown() override {
    resetEngineState();
    soundColorTrack = ColorTrack{math::Color{}};
  }
  float measure(float previous, float delta, int32_t slot = 0) {
    updateSlot = slot;
    renderSlot = 1 - slot;
    loudness[renderSlot] = previous;
    updateDelta = delta;
    measureLoudness();
    EXPECT_EQ(loudness[renderSlot], previous) << "the render slot must stay as it was";
    return loudness[updateSlot];
  }
};

TEST_F(MeasureLoudness, MeasureRisesAtOnceAndFallsByAtMost08PerSecond) {
  struct Case {
    const char* name;
    float level;
    float previous;
    float delta;
    float expected;
  };
  const Case cases[] = {
      {"all levels 0.5", 0.5f, 0.0f, 0.016f, loudnessOfHalf},
      {"all levels 0.01: smaller levels measure louder", 0.01f, 0.0f, 0.016f, loudnessOfOneHundredth},
      {"all levels 0.25", 0.25f, 0.0f, 0.016f, loudnessOfQuarter},
      {"rises at once above the previous frame", 0.5f, 0.05f, 0.016f, loudnessOfHalf},
      {"silence, nothing before", 0.0f, 0.0f, 0.016f, 0.0f},
      {"silence falls off from the previous frame", 0.0f, 0.5f, 0.25f, 0.3f},
      {"silence: the fall-off stops at 0", 0.0f, 0.1f, 0.25f, 0.0f},
      {"a quieter frame falls off instead of dropping", 0.5f, 0.2f, 0.01f, 0.192f},
      {"the fall-off is taken even where it ends below the new measure", 0.5f, 0.2f, 0.5f, 0.0f},
      {"no time passed: the previous value holds", 0.0f, 0.4f, 0.0f, 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fillLevels(c.level);
    EXPECT_FLOAT_EQ(measure(c.previous, c.delta), c.expected);
  }
}

TEST_F(MeasureLoudness, WritesTheUpdateSlotWhicheverItIs) {
  fillLevels(0.5f);
  EXPECT_FLOAT_EQ(measure(0.0f, 0.016f, 1), loudnessOfHalf);
  EXPECT_FLOAT_EQ(measure(0.0f, 0.016f, 0), loudnessOfHalf);
}

TEST_F(MeasureLoudness, SumsTheLevelsInIndexOrderInSinglePrecision) {
  // Added to 0.5 one by one, each tiny level is lost to rounding, so the mean is exactly
  // 0.5 / 256 and the measure |ln(2^-9)| / 6 = 1.5 ln 2. Summed another way, or in double
  // precision, the tiny levels would count and the measure would differ in the last places.
  fillLevels(1e-8f);
  sampleLevels[0].store(0.5f);
  EXPECT_FLOAT_EQ(measure(0.0f, 0.016f), 1.0397208f);
}

TEST_F(MeasureLoudness, ThenAdvancesTheSoundColourWithTheNewLoudness) {
  // J (0, 0, 1, 1) for 0 s, then a 2-second glide to (0, 1, 1, 1); red follows the loudness.
  soundColorTrack = ColorTrack{math::Color{}};
  addKey(soundColorTrack, TrackKey{KeyJump, 0.0f}, math::Color{0.0f, 0.0f, 1.0f, 1.0f});
  addKey(soundColorTrack, TrackKey{KeyLerp, 2.0f}, math::Color{0.0f, 1.0f, 1.0f, 1.0f});
  addKey(soundColorTrack, TrackKey{KeySoundOffset, 0.0f}, math::Color{1.0f, 0.0f, 0.0f, 0.0f});
  fillLevels(0.5f);
  const float measured = measure(0.0f, 0.5f, 1);
  const math::Color colour = soundColorTrack.value[1];
  EXPECT_FLOAT_EQ(colour.r, measured);
  EXPECT_FLOAT_EQ(colour.g, 0.25f) << "the track advanced by the frame's delta";
  EXPECT_FLOAT_EQ(colour.b, 1.0f);
  EXPECT_FLOAT_EQ(colour.a, 1.0f);
  EXPECT_EQ(soundColorTrack.value[0].r, 0.0f) << "the render slot of the track is left alone";
}

TEST_F(MeasureLoudness, SoundColourWithoutKeysKeepsItsInitialValue) {
  fillLevels(0.5f);
  measure(0.0f, 0.016f);
  for (const math::Color& colour : soundColorTrack.value) {
    EXPECT_EQ(colour.r, 0.0f);
    EXPECT_EQ(colour.g, 0.0f);
    EXPECT_EQ(colour.b, 0.0f);
    EXPECT_EQ(colour.a, 0.0f);
  }
}

// Keeps the last block a receiver was handed.
class LastBlock : public audio::MixedOutputReceiver {
 public:
  void OnAudioDataReady(const void* data, int32_t byteCount, int32_t playbackRate) override {
    samples.assign(static_cast<const int16_t*>(data), static_cast<const int16_t*>(data) + byteCount / 2);
    rate = playbackRate;
  }
  std::vector<int16_t> samples;
  int32_t rate = 0;
};

TEST(MusicLevels, AFrameTakesTheLoudnessOfThe256SampleFramesBeforeIt) {
  // Sample frame f holds f + 1 on the left and -(f + 1) on the right.
  std::vector<int16_t> music;
  for (int f = 0; f < 30000; ++f) {
    music.push_back(static_cast<int16_t>(f + 1));
    music.push_back(static_cast<int16_t>(-(f + 1)));
  }
  LastBlock block;
  feedMusicLevels(block, music, 0.5f);  // ends just before sample frame 22050
  ASSERT_EQ(block.samples.size(), 2u * 256u);
  EXPECT_EQ(block.rate, 44100);
  EXPECT_EQ(block.samples[0], 22050 - 256 + 1);
  EXPECT_EQ(block.samples[1], -(22050 - 256 + 1));
  EXPECT_EQ(block.samples[2 * 255], 22050);
  feedMusicLevels(block, music, 0.0f);  // before the music: silence
  for (int16_t sample : block.samples) EXPECT_EQ(sample, 0);
  feedMusicLevels(block, music, 0.68255f);  // ends before frame 30100, past the music's 30000
  EXPECT_EQ(block.samples[0], 30100 - 256 + 1);
  EXPECT_EQ(block.samples[2 * 155], 30000);
  EXPECT_EQ(block.samples[2 * 156], 0);
}

}  // namespace
}  // namespace glowmere
