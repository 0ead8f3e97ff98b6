// The capture's sound in step with its pictures: the music a frame's loudness hears, and the delay
// that keeps an Opus sound track in step with the pictures in FFmpeg's WebM files.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "frame_levels.h"
#include "frame_time.h"
#include "music_cut.h"
#include "opus_priming.h"
#include "video_format.h"

namespace glowmere::capture {
namespace {

// Keeps the last block the level code was handed.
class BlockRecorder : public audio::MixedOutputReceiver {
 public:
  void OnAudioDataReady(const void* data, int32_t byteCount, int32_t playbackRate) override {
    block.resize(static_cast<size_t>(byteCount) / sizeof(int16_t));
    std::memcpy(block.data(), data, static_cast<size_t>(byteCount));
    rate = playbackRate;
  }
  std::vector<int16_t> block;
  int32_t rate = 0;
};

// Two seconds of silence with a 5 ms burst starting on each frame time in `beats`.
std::vector<int16_t> burstTrack(FrameRate rate, std::initializer_list<long long> beats) {
  std::vector<int16_t> music(2 * 2 * musicRate, 0);
  for (long long beat : beats) {
    const long long start = sampleFrameOf(beat, rate, musicRate);
    for (long long i = start; i < start + musicRate / 200; ++i) music[static_cast<size_t>(2 * i)] = -8000;
  }
  return music;
}

bool heard(const std::vector<int16_t>& block) {
  for (int16_t sample : block) {
    if (sample != 0) return true;
  }
  return false;
}

// A beat that starts at a frame's time is in that frame's block, the first frame of the beat; the
// frame before does not hear it.
TEST(FrameLevels, AFrameHearsTheBeatThatStartsAtItsTime) {
  for (const FrameRate rate : {FrameRate{30, 1}, FrameRate{60, 1}, FrameRate{25, 1}, FrameRate{30000, 1001}}) {
    const std::vector<int16_t> music = burstTrack(rate, {12, 40});
    BlockRecorder recorder;
    for (long long frame : {11LL, 12LL, 39LL, 40LL}) {
      feedFrameLevels(recorder, music, sampleFrameOf(frame, rate, musicRate));
      ASSERT_EQ(recorder.block.size(), 2u * levelFrames);
      EXPECT_EQ(recorder.rate, musicRate);
      EXPECT_EQ(heard(recorder.block), frame == 12 || frame == 40) << "frame " << frame << " at " << rate.num;
      if (frame == 12 || frame == 40) {
        EXPECT_EQ(recorder.block[0], -8000) << "the beat begins the block";
      }
    }
  }
}

TEST(FrameLevels, SilenceBeforeAndAfterTheMusic) {
  const std::vector<int16_t> music(2 * 1000, -100);
  BlockRecorder recorder;
  feedFrameLevels(recorder, music, -levelFrames);
  EXPECT_FALSE(heard(recorder.block));
  feedFrameLevels(recorder, music, 900);  // the last 100 sample frames, then silence
  EXPECT_EQ(recorder.block[2 * 99], -100);
  EXPECT_EQ(recorder.block[2 * 100], 0);
  feedFrameLevels(recorder, music, 1000);
  EXPECT_FALSE(heard(recorder.block));
}

TEST(OpusPriming, MuxersBeforeLibavformat59_31MoveTheStreams) {
  struct Case {
    const char* text;
    bool moves;
  };
  for (const Case& c : {
           Case{"ffmpeg version 5.1.9-0+deb12u1\nlibavutil      57. 28.100 / 57. 28.100\n"
                "libavformat    59. 27.100 / 59. 27.100\n",
                true},
           Case{"libavformat    58. 76.100 / 58. 76.100\n", true},
           Case{"libavformat    59. 30.100 / 59. 30.100\n", true},
           Case{"libavformat    59. 31.100 / 59. 31.100\n", false},
           Case{"libavformat    60.  3.100 / 60.  3.100\n", false},
           Case{"libavformat    61.  7.100 / 61.  7.100", false},
           Case{"", false},
           Case{"bash: ffmpeg: command not found\n", false},
       }) {
    EXPECT_EQ(muxerMovesStreamsForOpus(c.text), c.moves) << c.text;
  }
}

TEST(OpusPriming, OnlyOpusSoundIsDelayed) {
  for (const char* name : {"a.mp4", "a.mkv"}) {
    const VideoContainer* format = videoContainerFor(name);
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(opusSoundInputDelay(*format), nullptr) << name;
  }
}

}  // namespace
}  // namespace glowmere::capture
