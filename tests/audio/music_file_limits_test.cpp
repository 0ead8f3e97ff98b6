// Music files that are no files: a FIFO, a device, a folder, a runaway file. Playing or decoding
// them is refused at once, naming the file, and the output goes on.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/temp_folder.h"
#include "audio_test_support.h"
#include "platform/audio/music_decoder.h"
#include "platform/audio/sound_engine.h"
#include "platform/os/regular_file.h"

namespace glowmere {
namespace {

// Pairs a path with the reason text that the refusal message must contain.
struct Refusal {
  std::string path;
  const char* why;
};

// Makes four paths that are no regular files: a FIFO, the zero device, the folder itself, and a
// file one byte past os::maxAssetFileBytes. Each test calls it in its own fresh folder, so mkfifo
// never meets an existing name.
std::vector<Refusal> refusals(const TempFolder& folder) {
  EXPECT_EQ(mkfifo(folder.path("fifo.mp3").c_str(), 0600), 0);
  const std::string beyond = folder.write("beyond.wav", "");
  // Extends the empty file to its size without writing any data.
  std::filesystem::resize_file(beyond, os::maxAssetFileBytes + 1);
  return {{folder.path("fifo.mp3"), "not a regular file"},
          {"/dev/zero", "not a regular file"},
          {folder.root().string(), "a folder"},
          {beyond, "larger than"}};
}

TEST(MusicFileLimits, PlayingRefusesWhatIsNoRegularFile) {
  TempFolder folder;
  audio::SoundEngine* engine = audio::createSoundEngine();
  ASSERT_NE(engine, nullptr);
  for (const Refusal& refusal : refusals(folder)) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(audio::play2D(*engine, refusal.path)) << refusal.path;
    const std::string said = testing::internal::GetCapturedStderr();
    // The message must carry the prefix, the path and the reason together.
    EXPECT_NE(said.find("Cannot play the music file " + refusal.path + ": " + refusal.why), std::string::npos) << said;
    EXPECT_FALSE(audio::isMusicPlaying(*engine));
  }
  // After every refusal, the same engine still plays a good file.
  EXPECT_TRUE(audio::play2D(*engine, fixture("steady.wav")));
  audio::dropSoundEngine(engine);
}

TEST(MusicFileLimits, DecodingRefusesWhatIsNoRegularFile) {
  TempFolder folder;
  for (const Refusal& refusal : refusals(folder)) {
    // The vector starts non-empty to show that a refusal empties it.
    std::vector<int16_t> samples{1, 2};
    std::string error;
    EXPECT_FALSE(audio::decodeMusicFile(refusal.path, samples, error)) << refusal.path;
    // rfind at 0 checks that the error begins with this prefix.
    EXPECT_EQ(error.rfind("cannot decode " + refusal.path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(refusal.why), std::string::npos) << error;
    EXPECT_TRUE(samples.empty());
  }
  std::vector<int16_t> samples;
  std::string error;
  EXPECT_TRUE(audio::decodeMusicFile(fixture("steady.wav"), samples, error)) << error;
}

}  // namespace
}  // namespace glowmere
