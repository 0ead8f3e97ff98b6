#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>

#include "../support/temp_folder.h"
#include "../support/working_folder.h"
#include "anim/loudness.h"
#include "anim/measure_loudness.h"
#include "anim/sound_color_track.h"
#include "anim/sound_levels.h"
#include "anim/start_sound.h"
#include "app/engine_state.h"
#include "app/scene_seek.h"
#include "app/update_thread.h"
#include "audio_test_support.h"
#include "block_recorder.h"
#include "core/frame_slots.h"
#include "platform/audio/music_control.h"

namespace glowmere {
namespace {

using namespace std::chrono_literals;

double meanLevel() {
  double sum = 0.0;
  for (const auto& level : sampleLevels) sum += level.load();
  return sum / sampleLevelCount;
}

// The program's sound from start-up to teardown, run in a data folder of its own, with this
// thread in the part of the update thread: one loudness measure per frame, then the slots swap.
class StartSound : public ::testing::Test {
 protected:
  StartSound() : inFolder(folder.root()) {}
  void SetUp() override { resetSoundState(); }
  void TearDown() override {
    releaseSound();
    resetSoundState();
  }

  static void resetSoundState() {
    resetEngineState();
    soundColorTrack = ColorTrack{math::Color{}};
    updateDelta = 0.01f;
  }

  // Measures one frame and returns its loudness.
  float frame() {
    measureLoudness();
    const float measured = loudness[updateSlot];
    std::swap(updateSlot, renderSlot);
    return measured;
  }

  // Runs frames about 10 ms apart until one's loudness lies in [low, high]; false when none did.
  bool loudnessSettlesBetween(float low, float high) {
    return eventually([&] {
      std::this_thread::sleep_for(10ms);
      const float measured = frame();
      return measured >= low && measured <= high;
    });
  }

  TempFolder folder;
  InFolder inFolder;
};

// A music file and how far its decoded levels may stray from the tone's: the WAV file arrives
// sample for sample, the MP3 encoding changes the signal a little.
struct MusicCase {
  const char* file;
  double levelTolerance;
};

class StartSoundWithMusic : public StartSound, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(StartSoundWithMusic, TheMusicDrivesTheLoudnessAndTheSoundColour) {
  // Both music lines are taken in turn; the last one names the music. The colour is blue plus the
  // loudness in red.
  folder.write("general/soundcolor.txt",
               "s J 0 0 0 1 1\n"
               "s SO 1 0 0 0\n"
               "mp3 sound/missing.mp3\n"
               "mp3 " + fixture(GetParam().file) + "\n");
  ASSERT_EQ(startSound(), 0);
  ASSERT_NE(soundEngine, nullptr);
  EXPECT_EQ(musicPath, fixture(GetParam().file));

  // The tone's levels, |ln(mean level)| / 6, within what the decoder may change of the signal.
  const double tolerance = GetParam().levelTolerance;
  const double expectedMean = toneMeanLevel();
  const auto low = static_cast<float>(std::fabs(std::log(expectedMean + tolerance)) / 6.0);
  const auto high = static_cast<float>(std::fabs(std::log(expectedMean - tolerance)) / 6.0);
  ASSERT_TRUE(loudnessSettlesBetween(low, high)) << "last loudness " << loudness[renderSlot];
  EXPECT_NEAR(meanLevel(), expectedMean, tolerance);
  EXPECT_TRUE(audio::isMusicPlaying(*soundEngine)) << "the 2 s tone ended early";

  const math::Color colour = soundColorTrack.value[renderSlot];  // the frame just measured
  EXPECT_FLOAT_EQ(colour.r, loudness[renderSlot]);
  EXPECT_FLOAT_EQ(colour.b, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Formats, StartSoundWithMusic,
                         ::testing::Values(MusicCase{"tone.mp3", 0.02}, MusicCase{"tone.wav", 1e-6}),
                         [](const ::testing::TestParamInfo<MusicCase>& info) {
                           return std::string(info.param.file).substr(5, 3);  // "mp3", "wav"
                         });

TEST_F(StartSound, WithoutAnMp3LineTheDefaultTrackPlays) {
  folder.write("general/soundcolor.txt", "s J 0 1 1 1 1\n");
  std::filesystem::create_directories(folder.path("sound"));
  std::filesystem::copy_file(fixture("tone.mp3"), folder.path("sound/Default_Track.mp3"));
  ASSERT_EQ(startSound(), 0);
  EXPECT_EQ(musicPath, "sound/Default_Track.mp3");
  EXPECT_TRUE(loudnessSettlesBetween(0.2f, 0.4f)) << "last loudness " << loudness[renderSlot];
}

TEST_F(StartSound, MissingMusicIsReportedAndTheProgramRunsOnInSilence) {
  folder.write("general/soundcolor.txt", "mp3 sound/none.mp3\n");
  testing::internal::CaptureStderr();
  const int32_t result = startSound();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(result, 0);
  EXPECT_NE(said.find("sound/none.mp3"), std::string::npos) << said;
  // The output runs on, delivering silence: levels and loudness stay 0.
  for (int i = 0; i < 30; ++i) {
    std::this_thread::sleep_for(10ms);
    ASSERT_EQ(frame(), 0.0f) << "frame " << i;
  }
  EXPECT_EQ(meanLevel(), 0.0);
}

TEST_F(StartSound, ReleasingDuringPlaybackStopsTheLevels) {
  folder.write("general/soundcolor.txt", "mp3 " + fixture("tone.mp3") + "\n");
  ASSERT_EQ(startSound(), 0);
  ASSERT_TRUE(eventually([] { return meanLevel() > 0.0; }));
  releaseSound();
  EXPECT_EQ(soundEngine, nullptr);
  EXPECT_EQ(soundOutputReceiver, nullptr);
  for (auto& level : sampleLevels) level.store(0.0f);
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(meanLevel(), 0.0) << "levels were written after the engine was dropped";
  releaseSound();  // a second release finds nothing
}

// Once the music is decoded for moving the scene, the running music goes on from the samples at
// the scene's time: the levels keep coming from it.
TEST_F(StartSound, TheDecodedMusicGoesOnAtTheSceneTimeAndDrivesTheLevels) {
  folder.write("general/soundcolor.txt", "mp3 " + fixture("tone.wav") + "\n");
  ASSERT_EQ(startSound(), 0);
  updateTime = 0.5f;
  std::vector<int16_t> music;
  decodeSceneMusic(music);
  ASSERT_FALSE(music.empty());
  EXPECT_GE(audio::musicPosition(*soundEngine), 0.5);
  EXPECT_TRUE(eventually([] { return std::fabs(meanLevel() - toneMeanLevel()) < 1e-6; })) << meanLevel();
  EXPECT_TRUE(audio::isMusicPlaying(*soundEngine));
}

TEST_F(StartSound, HeldMusicStaysHeldWhenItGoesOnFromTheDecodedSamples) {
  folder.write("general/soundcolor.txt", "mp3 " + fixture("count.wav") + "\n");
  ASSERT_EQ(startSound(), 0);
  BlockRecorder recorder;
  audio::setMixedOutputReceiver(*soundEngine, &recorder);
  struct GiveTheLevelsBack {
    ~GiveTheLevelsBack() { audio::setMixedOutputReceiver(*soundEngine, soundOutputReceiver); }
  } giveTheLevelsBack;
  audio::pauseMusic(*soundEngine);
  updateTime = 1.25f;
  std::vector<int16_t> music;
  decodeSceneMusic(music);
  EXPECT_TRUE(audio::isMusicHeld(*soundEngine));
  EXPECT_DOUBLE_EQ(audio::musicPosition(*soundEngine), 1.25);
  const int blocks = recorder.blocks();
  ASSERT_TRUE(eventually([&] { return recorder.blocks() >= blocks + 2; }));
  recorder.clear();
  ASSERT_TRUE(eventually([&] { return recorder.blocks() >= blocks + 6; }));
  EXPECT_EQ(recorder.soundingCount(), 0u) << "held music sounded";

  audio::resumeMusic(*soundEngine);
  ASSERT_TRUE(eventually([&] { return recorder.soundingCount() >= 1; }));
  const BlockRecorder::Block first = recorder.sounding()[0];
  EXPECT_EQ(first[0] + 32768 * first[1], 55125) << "the music did not go on from 1.25 s";
}

}  // namespace
}  // namespace glowmere
