// The pieces of a capture that need no GPU: the frames' times, which frames an interval draws, the
// music cut to it, and the progress line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frame_plan.h"
#include "frame_time.h"
#include "music_cut.h"
#include "progress.h"

namespace glowmere::capture {
namespace {

struct Interval {
  double from, to;
  FrameRate rate;
  long long first, count;
};

TEST(FramePlan, DrawsTheFramesNearestToTheTwoTimes) {
  for (const Interval& c : {
           Interval{0, 0, {30, 1}, 0, 1},
           Interval{0.3, 0.5, {10, 1}, 3, 3},
           Interval{1, 2, {30, 1}, 30, 31},
           Interval{0, 96, {30, 1}, 0, 2881},
           Interval{0.01, 0.02, {1, 1}, 0, 1},
           Interval{5, 5.01, {60, 1}, 300, 2},
           Interval{12.34, 20, {30000, 1001}, 370, 230},  // 29.97: frame 370 is at 12.3457 s
           // Frames 18000 and 108000 at 30 per second are at 600 s and 3600 s, whatever the
           // rounding of a running total would make of them.
           Interval{599.99, 600.01, {30, 1}, 18000, 1},
           Interval{3599.99, 3600.01, {30, 1}, 108000, 1},
           Interval{3599.99, 3600.01, {30000, 1001}, 107892, 1},  // 3599.9964 s
           // Halfway between two frames counts for the earlier: at 4 per second 0.375 s lies between
           // frame 1 (0.25 s) and frame 2 (0.5 s).
           Interval{0.125, 0.375, {4, 1}, 0, 2},
           Interval{0.625, 0.875, {4, 1}, 2, 2},
           Interval{0.4, 0.1, {10, 1}, 4, 0},  // an empty interval draws nothing
       }) {
    const FramePlan plan = planFrames(c.from, c.to, c.rate);
    EXPECT_EQ(plan.first, c.first) << c.from << " to " << c.to << " at " << c.rate.numerator << "/" << c.rate.denominator;
    EXPECT_EQ(plan.count, c.count) << c.from << " to " << c.to << " at " << c.rate.numerator << "/" << c.rate.denominator;
  }
}

TEST(FramePlan, PiecesEndingAFrameBeforeTheNextJoinWithoutGapOrRepeat) {
  struct Pieces {
    double cut, end;
    FrameRate rate;
  };
  for (const Pieces& c : {Pieces{1, 2, {10, 1}}, Pieces{48, 96, {30, 1}}, Pieces{0.5, 1, {25, 1}},
                          Pieces{33.3, 60, {60, 1}}, Pieces{1800, 3600, {30000, 1001}}, Pieces{0.625, 1, {4, 1}}}) {
    const FramePlan whole = planFrames(0, c.end, c.rate);
    const FramePlan first = planFrames(0, c.cut - frameStep(c.rate), c.rate);
    const FramePlan second = planFrames(c.cut, c.end, c.rate);
    EXPECT_EQ(first.first, 0) << c.cut;
    EXPECT_EQ(first.first + first.count, second.first) << c.cut << " at " << c.rate.numerator;
    EXPECT_EQ(second.first + second.count, whole.count) << c.cut << " at " << c.rate.numerator;
  }
}

struct Rate {
  FrameRate rate;
  double seconds;  // a time at which a running single-precision total is far off
};

// Frame n is at n * denominator / numerator seconds, for every frame of a long capture.
TEST(FrameTime, FrameNIsAtNOverTheRateWithoutDrift) {
  for (const Rate& c : {Rate{{30, 1}, 3600}, Rate{{60, 1}, 1200}, Rate{{25, 1}, 3600}, Rate{{30000, 1001}, 3600},
                        Rate{{24000, 1001}, 7200}}) {
    const long long frames = static_cast<long long>(c.seconds * static_cast<double>(c.rate.numerator) /
                                                    static_cast<double>(c.rate.denominator));
    for (long long n : {0LL, 1LL, 2LL, frames / 3, frames / 2, frames - 1, frames}) {
      const long double exact = static_cast<long double>(n) * c.rate.denominator / c.rate.numerator;
      EXPECT_NEAR(static_cast<double>(frameTime(n, c.rate)), static_cast<double>(exact), 1e-12 * c.seconds)
          << "frame " << n << " at " << c.rate.numerator << "/" << c.rate.denominator;
    }
  }
  EXPECT_EQ(frameTime(18000, {30, 1}), 600.0);
  EXPECT_EQ(frameTime(108000, {30, 1}), 3600.0);
  EXPECT_EQ(frameTime(216000, {60, 1}), 3600.0);
  EXPECT_DOUBLE_EQ(frameTime(107892, {30000, 1001}), 107892.0 * 1001 / 30000);
  EXPECT_EQ(frameStep({30000, 1001}), 1001.0 / 30000);
}

// The music's sample frame at frame n's time, exactly floor(n * denominator * 44100 / numerator).
TEST(FrameTime, SampleFramesAreExactAtEveryRate) {
  for (const Rate& c : {Rate{{30, 1}, 3600}, Rate{{60, 1}, 3600}, Rate{{25, 1}, 3600}, Rate{{30000, 1001}, 3600},
                        Rate{{24000, 1001}, 36000}, Rate{{2997, 100}, 3600}}) {
    const long long frames = static_cast<long long>(c.seconds * static_cast<double>(c.rate.numerator) /
                                                    static_cast<double>(c.rate.denominator));
    for (long long n : {0LL, 1LL, 7LL, 1001LL, frames / 3, frames - 1, frames}) {
      const auto exact = static_cast<long long>(static_cast<__int128>(n) * c.rate.denominator * musicRate /
                                                c.rate.numerator);
      EXPECT_EQ(sampleFrameOf(n, c.rate, musicRate), exact) << "frame " << n << " at " << c.rate.numerator << "/"
                                                           << c.rate.denominator;
    }
  }
  EXPECT_EQ(sampleFrameOf(18000, {30, 1}, musicRate), 600LL * musicRate);
  EXPECT_EQ(sampleFrameOf(1, {30, 1}, musicRate), 1470);
  EXPECT_EQ(sampleFrameOf(1, {30000, 1001}, musicRate), 1471);  // 1471.47 whole sample frames before it
}

TEST(FrameTime, DecimalRatesBecomeFractions) {
  struct Case {
    double fps;
    int64_t numerator, denominator;
  };
  for (const Case& c : {Case{30, 30, 1}, Case{60, 60, 1}, Case{29.97, 2997, 100}, Case{23.976, 2997, 125},
                        Case{12.5, 25, 2}, Case{1, 1, 1}, Case{1000, 1000, 1}}) {
    const FrameRate rate = frameRateOf(c.fps);
    EXPECT_EQ(rate.numerator, c.numerator) << c.fps;
    EXPECT_EQ(rate.denominator, c.denominator) << c.fps;
  }
}

// A music whose sample frame i holds i + 1 and -(i + 1).
std::vector<int16_t> ramp(int frames) {
  std::vector<int16_t> music;
  for (int i = 0; i < frames; ++i) music.insert(music.end(), {static_cast<int16_t>(i + 1), static_cast<int16_t>(-i - 1)});
  return music;
}

TEST(MusicCut, CopiesTheIntervalWithSilenceOutsideTheMusic) {
  const std::vector<int16_t> music = ramp(100);
  struct Case {
    long long begin;
    int frames;
  };
  for (const Case& c : {Case{10, 20}, Case{-5, 10}, Case{95, 10}, Case{-3, 106}, Case{200, 4}, Case{0, 0}}) {
    std::vector<int16_t> out(static_cast<size_t>(2 * c.frames), 7);
    cutMusic(music, c.begin, out);
    for (int i = 0; i < c.frames; ++i) {
      const long long frame = c.begin + i;
      const int16_t left = frame >= 0 && frame < 100 ? static_cast<int16_t>(frame + 1) : 0;
      EXPECT_EQ(out[static_cast<size_t>(2 * i)], left) << c.begin << " + " << i;
      EXPECT_EQ(out[static_cast<size_t>(2 * i + 1)], static_cast<int16_t>(-left)) << c.begin << " + " << i;
    }
  }
}

TEST(Progress, LineTellsFramesRateAndTimes) {
  struct Case {
    long long done, total;
    double elapsed;
    const char* line;
  };
  for (const Case& c : {
           Case{0, 10, 0.0, "0/10   0% [                    ]   0.0 fps  elapsed 0:00  left ?"},
           Case{5, 10, 2.0, "5/10  50% [##########          ]   2.5 fps  elapsed 0:02  left 0:02"},
           Case{10, 10, 4.0, "10/10 100% [####################]   2.5 fps  elapsed 0:04  left 0:00"},
           Case{120, 2880, 65.0, "120/2880   4% [                    ]   1.8 fps  elapsed 1:05  left 24:55"},
           Case{1, 3, 3600.0, "1/3  33% [######              ]   0.0 fps  elapsed 1:00:00  left 2:00:00"},
       }) {
    char line[160];
    const size_t length = formatProgress(line, sizeof line, c.done, c.total, c.elapsed);
    EXPECT_STREQ(line, c.line);
    EXPECT_EQ(length, std::strlen(c.line));
  }
  char small[8];
  EXPECT_EQ(formatProgress(small, sizeof small, 5, 10, 1.0), 7u);  // cut to the buffer
}

}  // namespace
}  // namespace glowmere::capture
