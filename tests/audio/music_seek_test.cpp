// Music set to a time plays from the very sample frame of that time, in every format: the engine
// plays the decoded samples itself instead of asking the file's decoder to seek (SDL_mixer sets
// a WAV file to the whole second before the time, and to its beginning under one second).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "audio_test_support.h"
#include "block_recorder.h"
#include "platform/audio/music_control.h"
#include "platform/audio/music_decoder.h"
#include "platform/audio/sound_engine.h"

namespace glowmere {
namespace {

constexpr int64_t blockFrames = 1024;

int64_t frameAt(double seconds) { return std::llround(seconds * 44100.0); }

std::vector<int16_t> decode(const std::string& path) {
  std::vector<int16_t> samples;
  std::string error;
  EXPECT_TRUE(audio::decodeMusicFile(path, samples, error)) << error;
  return samples;
}

// Whether the block holds the music's frames from `first` on, and silence past the music's end.
bool holdsMusicFrom(const BlockRecorder::Block& block, const std::vector<int16_t>& music, int64_t first) {
  const auto musicSamples = static_cast<int64_t>(music.size());
  for (std::size_t i = 0; i < block.size(); ++i) {
    const int64_t sample = 2 * first + static_cast<int64_t>(i);
    const int16_t expected = sample < musicSamples ? music[static_cast<std::size_t>(sample)] : int16_t{0};
    if (block[i] != expected) return false;
  }
  return true;
}

// The number count.wav gives the block's first frame (left: the number modulo 32768, right: the
// number divided by 32768).
int64_t namedFrame(const BlockRecorder::Block& block) { return block.at(0) + 32768 * int64_t{block.at(1)}; }

class MusicFromATime : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = audio::createSoundEngine();
    ASSERT_NE(engine, nullptr);
    audio::setMixedOutputReceiver(*engine, &recorder);
  }
  void TearDown() override { audio::dropSoundEngine(engine); }

  bool soundingBlocks(std::size_t count) { return eventually([&] { return recorder.soundingCount() >= count; }); }
  // Waits until this many more blocks were mixed: a block being mixed during a change is over.
  bool moreBlocks(int count) {
    const int target = recorder.blocks() + count;
    return eventually([&] { return recorder.blocks() >= target; });
  }
  int64_t playedFrames() const { return std::llround(audio::musicPosition(*engine) * 44100.0); }

  audio::SoundEngine* engine = nullptr;
  BlockRecorder recorder;
};

struct SeekCase {
  const char* file;
  double seconds;
};

class MusicSetToATime : public MusicFromATime, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(MusicSetToATime, PlaysFromTheSampleFrameOfThatTime) {
  const std::string path = fixture(GetParam().file);
  const std::vector<int16_t> music = decode(path);
  ASSERT_FALSE(music.empty());
  const int64_t first = frameAt(GetParam().seconds);

  ASSERT_TRUE(audio::playMusicFrom(*engine, path, music, GetParam().seconds));
  ASSERT_TRUE(soundingBlocks(4)) << "the music did not play";
  audio::pauseMusic(*engine);
  ASSERT_TRUE(moreBlocks(2));

  // Nothing played before, so the sounding blocks are all the music's, in order from `first`.
  const std::vector<BlockRecorder::Block> blocks = recorder.sounding();
  if (std::string(GetParam().file) == "count.wav") {
    EXPECT_EQ(namedFrame(blocks[0]), first);
  }
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    EXPECT_TRUE(holdsMusicFrom(blocks[k], music, first + static_cast<int64_t>(k) * blockFrames))
        << "block " << k << " of " << blocks.size();
  }
  // The engine tells how far it has played: to the end of the blocks it mixed.
  const int64_t musicFrames = static_cast<int64_t>(music.size() / 2);
  EXPECT_EQ(playedFrames(), std::min(first + static_cast<int64_t>(blocks.size()) * blockFrames, musicFrames));
}

// count.wav and the sweeps last 3 s; 2.9 s lies within the last block's length of their end.
INSTANTIATE_TEST_SUITE_P(Formats, MusicSetToATime,
                         ::testing::Values(SeekCase{"count.wav", 0.7}, SeekCase{"count.wav", 1.25},
                                           SeekCase{"count.wav", 2.9}, SeekCase{"sweep.wav", 1.25},
                                           SeekCase{"sweep.mp3", 0.3}, SeekCase{"sweep.mp3", 1.25},
                                           SeekCase{"sweep.mp3", 2.5}, SeekCase{"sweep.ogg", 0.3},
                                           SeekCase{"sweep.ogg", 1.25}, SeekCase{"sweep.ogg", 2.5}),
                         [](const ::testing::TestParamInfo<SeekCase>& info) {
                           std::string name = std::string(info.param.file) + "_at_" +
                                              std::to_string(std::llround(info.param.seconds * 1000)) + "ms";
                           for (char& c : name) {
                             if (c == '.') c = '_';
                           }
                           return name;
                         });

TEST_F(MusicFromATime, HeldMusicStandsStillAndGoesOnFromWhereItStood) {
  const std::vector<int16_t> music = decode(fixture("sweep.ogg"));
  ASSERT_TRUE(audio::playMusicFrom(*engine, fixture("sweep.ogg"), music, 0.5));
  ASSERT_TRUE(soundingBlocks(2));
  audio::pauseMusic(*engine);
  EXPECT_TRUE(audio::isMusicHeld(*engine));
  ASSERT_TRUE(moreBlocks(2));
  const int64_t heldAt = playedFrames();
  const std::size_t soundingWhenHeld = recorder.soundingCount();

  ASSERT_TRUE(moreBlocks(10));
  EXPECT_EQ(playedFrames(), heldAt);
  EXPECT_EQ(recorder.soundingCount(), soundingWhenHeld) << "held music sounded";
  EXPECT_TRUE(audio::isMusicPlaying(*engine)) << "held music has not played to its end";

  recorder.clear();
  audio::resumeMusic(*engine);
  EXPECT_FALSE(audio::isMusicHeld(*engine));
  ASSERT_TRUE(soundingBlocks(2));
  EXPECT_TRUE(holdsMusicFrom(recorder.sounding()[0], music, heldAt));
}

TEST_F(MusicFromATime, PlaysOnceToItsEndAndNotAtAllFromBeyondIt) {
  const std::vector<int16_t> steady = decode(fixture("steady.wav"));  // 0.5 s
  ASSERT_TRUE(audio::playMusicFrom(*engine, fixture("steady.wav"), steady, 0.4));
  ASSERT_TRUE(eventually([&] { return !audio::isMusicPlaying(*engine); })) << "the music did not end";
  EXPECT_EQ(playedFrames(), 22050);
  ASSERT_TRUE(moreBlocks(2));
  const std::size_t sounding = recorder.soundingCount();
  EXPECT_EQ(sounding, 5u) << "0.1 s of music (4410 frames) fills five blocks";
  ASSERT_TRUE(moreBlocks(10));
  EXPECT_EQ(recorder.soundingCount(), sounding) << "the music started again";

  // From beyond its end the music plays nothing; from before its start, from its beginning.
  ASSERT_TRUE(audio::playMusicFrom(*engine, fixture("steady.wav"), steady, 2.0));
  EXPECT_FALSE(audio::isMusicPlaying(*engine));
  ASSERT_TRUE(moreBlocks(5));
  EXPECT_EQ(recorder.soundingCount(), sounding);
  const std::vector<int16_t> count = decode(fixture("count.wav"));
  recorder.clear();
  ASSERT_TRUE(audio::playMusicFrom(*engine, fixture("count.wav"), count, -1.0));
  ASSERT_TRUE(soundingBlocks(1));
  EXPECT_EQ(namedFrame(recorder.sounding()[0]), 0);
}

TEST_F(MusicFromATime, GivesWayToStreamedMusic) {
  const std::vector<int16_t> count = decode(fixture("count.wav"));
  ASSERT_TRUE(audio::playMusicFrom(*engine, fixture("count.wav"), count, 1.0));
  ASSERT_TRUE(soundingBlocks(1));
  ASSERT_TRUE(audio::play2D(*engine, fixture("steady.wav")));
  ASSERT_TRUE(moreBlocks(2));
  recorder.clear();
  ASSERT_TRUE(soundingBlocks(2));
  const BlockRecorder::Block block = recorder.sounding()[1];
  EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](int16_t s) { return s == -16384; }))
      << "the streamed file does not play";
}

// Without decoded samples (a file that could not be decoded) the file is streamed, and set to the
// time as far as its decoder can: an MP3 decoder seeks to the frame.
TEST_F(MusicFromATime, WithoutSamplesTheFileIsStreamedFromTheTime) {
  const std::vector<int16_t> music = decode(fixture("sweep.mp3"));
  ASSERT_TRUE(audio::playMusicFrom(*engine, fixture("sweep.mp3"), {}, 1.25));
  ASSERT_TRUE(soundingBlocks(3));
  // A block may be mixed from the beginning before the decoder is set to the time.
  const std::vector<BlockRecorder::Block> blocks = recorder.sounding();
  EXPECT_TRUE(std::any_of(blocks.begin(), blocks.end(),
                          [&](const BlockRecorder::Block& block) { return holdsMusicFrom(block, music, frameAt(1.25)); }));
  EXPECT_FALSE(audio::playMusicFrom(*engine, fixture("missing.mp3"), {}, 1.25));
}

}  // namespace
}  // namespace glowmere
