#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "anim/sound_color_track.h"
#include "curve_analysis.h"
#include "music_playback.h"

namespace glowmere {
namespace {

const std::string trackPath = std::string(GLOWMERE_DEMO_FOLDER) + "/sound/Default_Track.mp3";

// The timeline the demo scene is authored to (120 beats per minute, a bar every 2 s).
constexpr Span intro{0.5, 16.0};       // pads and a soft pulse, a light hi-hat from 8 s; the pads
                                       // fade in from silence over the first half second
constexpr Span buildUp{16.0, 36.0};    // a kick on every beat, bass, snare from 24 s
constexpr Span riser{36.0, 40.0};      // the noise riser into the peak
constexpr Span peak{40.0, 72.0};       // full drums, bass, chords and lead: the loudest part
constexpr Span breakdown{73.0, 80.0};  // pads only (its first second lets the peak's loudness go)
constexpr Span outroBeat{80.0, 86.0};  // the beat back, softly, before the fade-out
constexpr Span fadeOut{86.0, 94.0};
constexpr double silentFrom = 94.5;    // the track is digital silence from here to its end at 96 s

// The first MPEG audio frame header of the file, after an ID3v2 tag if there is one.
struct FrameHeader {
  bool found = false;
  int versionBits = 0;  // 3: MPEG-1
  int layerBits = 0;    // 1: layer III
  int rateIndex = 0;    // 0: 44100 Hz for MPEG-1
  int channelMode = 0;  // 3: mono
};

FrameHeader firstFrameHeader(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t at = 0;
  if (bytes.size() >= 10 && bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3')
    at = 10 + ((bytes[6] & 0x7F) << 21 | (bytes[7] & 0x7F) << 14 | (bytes[8] & 0x7F) << 7 | (bytes[9] & 0x7F));
  for (; at + 4 <= bytes.size(); ++at) {
    if (bytes[at] != 0xFF || (bytes[at + 1] & 0xE0) != 0xE0) continue;
    return {true, (bytes[at + 1] >> 3) & 3, (bytes[at + 1] >> 1) & 3, (bytes[at + 2] >> 2) & 3, bytes[at + 3] >> 6};
  }
  return {};
}

// The committed track decoded once, as the sound engine decodes it.
class DemoTrack : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    music = new DecodedMusic(decodeMusic(trackPath, decodeError));
  }
  static void TearDownTestSuite() {
    delete music;
    music = nullptr;
  }
  void SetUp() override {
    ASSERT_FALSE(music->samples.empty()) << decodeError;
    soundColorTrack = ColorTrack{math::Color{}};  // no colour keys: the loudness alone is measured
  }

  static DecodedMusic* music;
  static std::string decodeError;
};

DecodedMusic* DemoTrack::music = nullptr;
std::string DemoTrack::decodeError;

TEST_F(DemoTrack, IsAnMpegLayerThreeFileAt44100HzInStereo) {
  const FrameHeader header = firstFrameHeader(trackPath);
  ASSERT_TRUE(header.found);
  EXPECT_EQ(header.versionBits, 3) << "not MPEG-1";
  EXPECT_EQ(header.layerBits, 1) << "not layer III";
  EXPECT_EQ(header.rateIndex, 0) << "not 44100 Hz";
  EXPECT_NE(header.channelMode, 3) << "mono";
}

TEST_F(DemoTrack, LastsNinetySixSecondsBelowFullScaleAndEndsInSilence) {
  EXPECT_NEAR(music->seconds(), 96.0, 0.5);

  int peakSample = 0;
  for (int16_t sample : music->samples) peakSample = std::max(peakSample, std::abs(static_cast<int>(sample)));
  EXPECT_LT(peakSample, 32767) << "the decoded track reaches full scale";
  EXPECT_GT(peakSample, 16384) << "the track is too quiet";

  const auto silentFrame = static_cast<size_t>(silentFrom * 44100.0);
  const auto loud = std::find_if(music->samples.begin() + 2 * silentFrame, music->samples.end(), [](int16_t s) { return s != 0; });
  EXPECT_EQ(loud, music->samples.end()) << "sound at " << static_cast<double>(loud - music->samples.begin()) / 2.0 / 44100.0 << " s";
}

// How the program would meet the track: where the music starts within the first mixed block of
// 1024 frames, and how many update frames run per second.
struct Playback {
  int64_t leadFrames;
  double framesPerSecond;
};

void PrintTo(const Playback& playback, std::ostream* out) {
  *out << "music from frame " << playback.leadFrames << " of the first block, " << playback.framesPerSecond << " frames/s";
}

class DemoTrackLoudness : public DemoTrack, public ::testing::WithParamInterface<Playback> {};

void printSections(const std::vector<MeasuredFrame>& frames) {
  struct Named {
    const char* name;
    Span span;
  };
  const Named sections[] = {{"intro", intro}, {"build-up", buildUp}, {"riser", riser}, {"peak", peak},
                            {"breakdown", breakdown}, {"outro beat", outroBeat}, {"fade-out", fadeOut},
                            {"silence", {silentFrom + 0.5, 99.0}}};
  std::printf("%-11s %5s %5s %5s %7s  beat profile (mean per tenth of a beat)\n", "section", "mean", "low", "high", "rising");
  for (const Named& section : sections) {
    std::printf("%-11s %5.3f %5.3f %5.3f %6.0f%% ", section.name, meanOver(frames, section.span, loudnessOf),
                -highestIn(frames, section.span, [](const MeasuredFrame& f) { return -f.loudness; }),
                highestIn(frames, section.span, loudnessOf), 100.0 * risingBeatShare(frames, section.span, 0.15, loudnessOf));
    for (double tenth : beatProfile(frames, section.span, loudnessOf)) std::printf(" %.2f", tenth);
    std::printf("\n");
  }
}

double profileRange(const std::array<double, 10>& profile) {
  const auto [low, high] = std::minmax_element(profile.begin(), profile.end());
  return *high - *low;
}

TEST_P(DemoTrackLoudness, FollowsTheSectionsAndPulsesWithTheBeat) {
  const std::vector<MeasuredFrame> frames = measurePlayback(*music, GetParam().framesPerSecond, 3.0, GetParam().leadFrames);
  printSections(frames);

  // Silence after the fade-out: the loudness falls to 0 and stays there.
  for (const MeasuredFrame& frame : frames) {
    if (frame.time >= silentFrom + 0.5) {
      ASSERT_EQ(frame.loudness, 0.0f) << "at " << frame.time << " s";
    }
  }

  // The sustained sections are steady: no rise on the beat, a flat beat profile.
  for (Span steady : {intro, breakdown}) {
    SCOPED_TRACE(testing::Message() << "steady section from " << steady.start << " s");
    EXPECT_LE(risingBeatShare(frames, steady, 0.15, loudnessOf), 0.15);
    EXPECT_LT(profileRange(beatProfile(frames, steady, loudnessOf)), 0.06);
  }

  // The beat sections pulse: the loudness jumps at the kick and falls away before the next.
  EXPECT_GE(risingBeatShare(frames, buildUp, 0.15, loudnessOf), 0.75);
  EXPECT_GE(risingBeatShare(frames, outroBeat, 0.15, loudnessOf), 0.5);
  EXPECT_GE(risingBeatShare(frames, peak, 0.15, loudnessOf), 0.9);
  const std::array<double, 10> peakProfile = beatProfile(frames, peak, loudnessOf);
  EXPECT_GE(profileRange(peakProfile), 0.2);
  const auto loudestTenth = std::max_element(peakProfile.begin(), peakProfile.end()) - peakProfile.begin();
  EXPECT_LE(loudestTenth, 2) << "the pulse is not on the beat";

  // The peak measures loudest, clearly above the intro and the breakdown.
  const double peakMean = meanOver(frames, peak, loudnessOf);
  EXPECT_GT(peakMean, meanOver(frames, buildUp, loudnessOf));
  EXPECT_GT(peakMean, meanOver(frames, outroBeat, loudnessOf));
  EXPECT_GT(peakMean, meanOver(frames, intro, loudnessOf) + 0.08);
  EXPECT_GT(peakMean, meanOver(frames, breakdown, loudnessOf) + 0.08);
}

INSTANTIATE_TEST_SUITE_P(StartsAndFrameRates, DemoTrackLoudness,
                         ::testing::Values(Playback{0, 60.0}, Playback{256, 60.0}, Playback{512, 60.0},
                                           Playback{768, 60.0}, Playback{333, 144.0}, Playback{901, 240.0}),
                         [](const ::testing::TestParamInfo<Playback>& info) {
                           return "lead" + std::to_string(info.param.leadFrames) + "_fps" +
                                  std::to_string(static_cast<int>(info.param.framesPerSecond));
                         });

}  // namespace
}  // namespace glowmere
