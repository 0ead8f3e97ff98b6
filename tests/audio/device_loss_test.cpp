// The sound device failing under a playing engine: SDL's disk output writing into /dev/full fails
// at its first block, as an unplugged device would. The music plays on in silence at the output's
// pace, the receiver keeps getting blocks, and the loss is said once.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "audio_test_support.h"
#include "platform/audio/sound_engine.h"
#include "platform/audio/sound_output.h"
#include "recording_receiver.h"

namespace glowmere {
namespace {

using namespace std::chrono_literals;

// Sets an environment variable for the life of the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) previous_ = old;
    setenv(name, value, 1);
  }
  ~ScopedVariable() {
    if (previous_.empty()) {
      unsetenv(name_);
    } else {
      setenv(name_, previous_.c_str(), 1);
    }
  }

 private:
  const char* name_;
  std::string previous_;
};

TEST(SoundDeviceLoss, TheMusicPlaysOnInRealTimeWithoutTheDevice) {
  const ScopedVariable driver("SDL_AUDIODRIVER", "disk");
  const ScopedVariable file("SDL_DISKAUDIOFILE", "/dev/full");
  RecordingReceiver receiver;
  testing::internal::CaptureStderr();
  audio::SoundEngine* engine = audio::createSoundEngine();
  ASSERT_NE(engine, nullptr);
  audio::setMixedOutputReceiver(*engine, &receiver);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(audio::play2D(*engine, fixture("tone.wav")));  // 2 s

  EXPECT_TRUE(eventually([] { return audio::soundOutputLost(); }));
  // The music goes on to its end at the output's pace: neither stalled nor raced through.
  EXPECT_TRUE(audio::isMusicPlaying(*engine));
  EXPECT_TRUE(eventually([&] { return !audio::isMusicPlaying(*engine); }, 10s));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GT(seconds, 1.8);
  EXPECT_LT(seconds, 5.0);
  EXPECT_GE(receiver.soundingBlocks(), 2 * 44100 / 1024 - 4) << "the levels kept coming";
  // And the output keeps running after the music.
  const int blocks = receiver.blocks();
  EXPECT_TRUE(eventually([&] { return receiver.blocks() >= blocks + 5; }));
  audio::dropSoundEngine(engine);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("The sound device was lost; the music goes on in silence.\n"), std::string::npos) << said;
  EXPECT_EQ(said.find("sound device was lost"), said.rfind("sound device was lost")) << "said once: " << said;
}

TEST(SoundDeviceLoss, AWorkingDeviceIsNotLost) {
  RecordingReceiver receiver;
  audio::SoundEngine* engine = audio::createSoundEngine();
  ASSERT_NE(engine, nullptr);
  audio::setMixedOutputReceiver(*engine, &receiver);
  ASSERT_TRUE(eventually([&] { return receiver.blocks() >= 5; }));
  EXPECT_FALSE(audio::soundOutputLost());
  audio::dropSoundEngine(engine);
}

}  // namespace
}  // namespace glowmere
