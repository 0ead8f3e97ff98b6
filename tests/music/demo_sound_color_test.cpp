#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "anim/sound_color_file.h"
#include "anim/sound_color_track.h"
#include "curve_analysis.h"
#include "music_playback.h"

namespace glowmere {
namespace {

const std::string demoFolder = GLOWMERE_DEMO_FOLDER;

// The demo's general/soundcolor.txt, read by the program's own reader into the program's sound
// colour track.
class DemoSoundColor : public ::testing::Test {
 protected:
  void SetUp() override {
    soundColorTrack = ColorTrack{math::Color{}};
    musicPath = "sound/Default_Track.mp3";
    read = readSoundColorFile(demoFolder + "/general/soundcolor.txt", {soundColorTrack, musicPath});
  }
  void TearDown() override { soundColorTrack = ColorTrack{math::Color{}}; }

  std::string musicPath;
  bool read = false;
};

TEST_F(DemoSoundColor, NamesTheDemoTrackAndHoldsSoundDrivenColourKeys) {
  ASSERT_TRUE(read);
  EXPECT_EQ(musicPath, "sound/Default_Track.mp3");
  EXPECT_GE(soundColorTrack.keys.size(), 8u);
  EXPECT_TRUE(soundColorTrack.soundDriven);
  // The keys span the whole track and more, so that the colour does not start over while the
  // music plays.
  double total = 0.0;
  for (const TrackKey& key : soundColorTrack.keys) total += key.duration;
  EXPECT_GT(total, 100.0);
}

// The emission a mesh that follows the sound colour receives: rgb times alpha.
double emittedRed(const MeasuredFrame& f) { return f.colour.r * f.colour.a; }
double emittedGreen(const MeasuredFrame& f) { return f.colour.g * f.colour.a; }
double emittedBlue(const MeasuredFrame& f) { return f.colour.b * f.colour.a; }
double brightest(const MeasuredFrame& f) { return std::max({emittedRed(f), emittedGreen(f), emittedBlue(f)}); }

TEST_F(DemoSoundColor, ColoursThePictureSectionBySectionWithTheMusic) {
  ASSERT_TRUE(read);
  std::string error;
  const DecodedMusic music = decodeMusic(demoFolder + "/" + musicPath, error);
  ASSERT_FALSE(music.samples.empty()) << error;
  const std::vector<MeasuredFrame> frames = measurePlayback(music, 60.0, 3.0);
  const double peakRed = meanOver(frames, {40.0, 72.0}, emittedRed);

  // The frame times and the track's key boundaries may differ by a frame; the checks keep clear of
  // the boundaries.
  for (const MeasuredFrame& frame : frames) {
    SCOPED_TRACE(testing::Message() << "at " << frame.time << " s");
    ASSERT_LE(frame.colour.a, 0.6f);
    // Intro: no tint for the first 8 s, then a faint one.
    if (frame.time < 7.9) {
      ASSERT_EQ(brightest(frame), 0.0);
    } else if (frame.time < 16.0) {
      ASSERT_LT(brightest(frame), 0.25 * peakRed);
    } else if (frame.time >= 16.5 && frame.time < 36.0) {
      // Build-up: cool, blue above red and green.
      ASSERT_GT(emittedBlue(frame), emittedRed(frame));
      ASSERT_GT(emittedBlue(frame), emittedGreen(frame));
    } else if (frame.time >= 40.1 && frame.time < 72.0) {
      // Peak: warm, red above green above blue.
      ASSERT_GT(emittedRed(frame), emittedGreen(frame));
      ASSERT_GT(emittedGreen(frame), emittedBlue(frame));
    } else if (frame.time >= 94.1) {
      // Dark once the music has faded out.
      ASSERT_EQ(brightest(frame), 0.0);
    }
  }

  // The peak's tint pulses with the beat and is the strongest; the breakdown and outro dim it.
  EXPECT_GE(risingBeatShare(frames, {40.0, 72.0}, 0.05, emittedRed), 0.9);
  EXPECT_GT(peakRed, 2.0 * meanOver(frames, {72.0, 80.0}, emittedRed));
  EXPECT_GT(peakRed, 2.0 * meanOver(frames, {80.0, 94.0}, brightest));
  EXPECT_GT(peakRed, meanOver(frames, {16.0, 36.0}, brightest));
}

}  // namespace
}  // namespace glowmere
