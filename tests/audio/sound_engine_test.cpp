#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../support/temp_folder.h"
#include "audio_test_support.h"
#include "platform/audio/sound_engine.h"
#include "recording_receiver.h"

namespace glowmere {
namespace {

using namespace std::chrono_literals;

class SoundEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = audio::createSoundEngine();
    ASSERT_NE(engine, nullptr);
    audio::setMixedOutputReceiver(*engine, &receiver);
  }
  void TearDown() override { audio::dropSoundEngine(engine); }

  // Waits until the receiver has got this many more blocks.
  bool moreBlocks(int count) {
    const int target = receiver.blocks() + count;
    return eventually([&] { return receiver.blocks() >= target; });
  }

  audio::SoundEngine* engine = nullptr;
  RecordingReceiver receiver;
};

TEST_F(SoundEngine, MixesTheMusicInBlocksOf1024StereoFramesAt44100) {
  ASSERT_TRUE(audio::play2D(*engine, fixture("steady.wav")));
  EXPECT_TRUE(audio::isMusicPlaying(*engine));
  // A WAV file at the output's own format reaches the receiver sample for sample.
  ASSERT_TRUE(eventually([&] { return receiver.latestBlockIsAll(-16384); })) << "no block of the music arrived";
  EXPECT_EQ(receiver.byteCount(), 1024 * 4);
  EXPECT_EQ(receiver.playbackRate(), 44100);
}

TEST_F(SoundEngine, PlaysTheMusicOnceThenGoesOnInSilence) {
  ASSERT_TRUE(audio::play2D(*engine, fixture("steady.wav")));
  ASSERT_TRUE(eventually([&] { return !audio::isMusicPlaying(*engine); })) << "the 0.5 s music did not end";
  ASSERT_TRUE(moreBlocks(3));
  const int soundingBlocks = receiver.soundingBlocks();
  EXPECT_GE(soundingBlocks, 10) << "0.5 s of music fills about 21 blocks";
  // Far longer than the music: it would have started again if it looped.
  ASSERT_TRUE(moreBlocks(40));
  EXPECT_EQ(receiver.soundingBlocks(), soundingBlocks);
  EXPECT_TRUE(receiver.latestBlockIsAll(0));
}

TEST_F(SoundEngine, RefusesFilesItCannotDecodeAndStaysSilent) {
  TempFolder folder;
  const std::string cases[] = {
      folder.path("missing.mp3"),
      folder.write("text.mp3", "this is not music\n"),
      folder.write("empty.wav", ""),
      folder.root().string(),  // a folder
  };
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(audio::play2D(*engine, path));
    EXPECT_FALSE(audio::isMusicPlaying(*engine));
  }
  ASSERT_TRUE(moreBlocks(5)) << "the output stopped";
  EXPECT_EQ(receiver.soundingBlocks(), 0);
  // The engine still plays a good file afterwards.
  ASSERT_TRUE(audio::play2D(*engine, fixture("steady.wav")));
  EXPECT_TRUE(eventually([&] { return receiver.latestBlockIsAll(-16384); }));
}

TEST_F(SoundEngine, AReplacedReceiverGetsNoMoreBlocks) {
  ASSERT_TRUE(moreBlocks(2));
  RecordingReceiver next;
  audio::setMixedOutputReceiver(*engine, &next);
  const int blocksBefore = receiver.blocks();
  ASSERT_TRUE(eventually([&] { return next.blocks() >= 5; }));
  EXPECT_EQ(receiver.blocks(), blocksBefore);

  audio::setMixedOutputReceiver(*engine, nullptr);
  const int nextBlocks = next.blocks();
  std::this_thread::sleep_for(100ms);  // about four blocks' time
  EXPECT_EQ(next.blocks(), nextBlocks);
}

TEST_F(SoundEngine, DroppingStopsTheOutputAndClearsTheReference) {
  ASSERT_TRUE(audio::play2D(*engine, fixture("tone.mp3")));
  ASSERT_TRUE(moreBlocks(2));
  audio::dropSoundEngine(engine);
  EXPECT_EQ(engine, nullptr);
  const int blocks = receiver.blocks();
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(receiver.blocks(), blocks);
  audio::dropSoundEngine(engine);  // nothing left to drop
}

TEST_F(SoundEngine, OnlyOneEngineRunsAtATime) {
  EXPECT_EQ(audio::createSoundEngine(), nullptr);
  audio::dropSoundEngine(engine);
  engine = audio::createSoundEngine();
  ASSERT_NE(engine, nullptr) << "a new engine after the old one was dropped";
  audio::setMixedOutputReceiver(*engine, &receiver);
  EXPECT_TRUE(moreBlocks(2));
}

// The silent output consumes the mix at the playback rate, as a sound card would, so that the
// music takes its own length to play: each block of 1024 frames waits its playing time (23 ms,
// whole milliseconds) before the next is mixed. The arrivals of 20 blocks after the first are at
// least 19 blocks' playing time apart (441 ms), however busy the machine; an output running free
// would mix them in a few milliseconds.
TEST_F(SoundEngine, MixesInRealTime) {
  constexpr int blocks = 20;
  ASSERT_TRUE(eventually([&] { return receiver.blocks() >= blocks + 1; }, std::chrono::seconds(60)));
  const double blockSeconds = 1024.0 / 44100.0;
  EXPECT_GE(receiver.secondsBetween(0, blocks), (blocks - 1) * blockSeconds);
}

// Sets environment variables for the life of the object, as a user or a machine might have them.
class Environment {
 public:
  Environment(std::initializer_list<std::pair<const char*, const char*>> settings) {
    for (const auto& [name, value] : settings) {
      const char* old = std::getenv(name);
      saved_.push_back({name, old != nullptr ? std::optional<std::string>(old) : std::nullopt});
      setenv(name, value, 1);
    }
  }
  ~Environment() {
    for (const auto& [name, old] : saved_) {
      if (old) {
        setenv(name, old->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// When the system's output cannot be used, the engine falls back to the silent output, says so,
// and its receiver still gets the music.
TEST(SoundOutputFallback, MixesIntoTheSilentOutput) {
  struct Case {
    const char* name;
    std::initializer_list<std::pair<const char*, const char*>> environment;
  };
  const Case cases[] = {
      {"the audio driver does not start", {{"SDL_AUDIODRIVER", "glowmere-no-such-driver"}}},
      {"the driver starts but its device does not open",
       {{"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "glowmere-no-such-device"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Environment environment(c.environment);
    testing::internal::CaptureStderr();
    audio::SoundEngine* engine = audio::createSoundEngine();
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_NE(engine, nullptr) << said;
    EXPECT_NE(said.find("silent output"), std::string::npos) << said;
    RecordingReceiver receiver;
    audio::setMixedOutputReceiver(*engine, &receiver);
    EXPECT_TRUE(audio::play2D(*engine, fixture("steady.wav")));
    EXPECT_TRUE(eventually([&] { return receiver.latestBlockIsAll(-16384); }));
    EXPECT_EQ(receiver.byteCount(), 1024 * 4);
    audio::dropSoundEngine(engine);
  }
}

}  // namespace
}  // namespace glowmere
