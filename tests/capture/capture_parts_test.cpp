// The pieces of a capture that need no GPU: the frames' times, which frames an interval draws, the
// music cut to it, and the progress line.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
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
    EXPECT_EQ(plan.first, c.first) << c.from << " to " << c.to << " at " << c.rate.num << "/" << c.rate.den;
    EXPECT_EQ(plan.count, c.count) << c.from << " to " << c.to << " at " << c.rate.num << "/" << c.rate.den;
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
    EXPECT_EQ(first.first + first.count, second.first) << c.cut << " at " << c.rate.num;
    EXPECT_EQ(second.first + second.count, whole.count) << c.cut << " at " << c.rate.num;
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
    const long long frames = static_cast<long long>(c.seconds * static_cast<double>(c.rate.num) /
                                                    static_cast<double>(c.rate.den));
    for (long long n : {0LL, 1LL, 2LL, frames / 3, frames / 2, frames - 1, frames}) {
      const long double exact = static_cast<long double>(n) * c.rate.den / c.rate.num;
      EXPECT_NEAR(static_cast<double>(frameTime(n, c.rate)), static_cast<double>(exact), 1e-12 * c.seconds)
          << "frame " << n << " at " << c.rate.num << "/" << c.rate.den;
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
    const long long frames = static_cast<long long>(c.seconds * static_cast<double>(c.rate.num) /
                                                    static_cast<double>(c.rate.den));
    for (long long n : {0LL, 1LL, 7LL, 1001LL, frames / 3, frames - 1, frames}) {
      const auto exact = static_cast<long long>(static_cast<__int128>(n) * c.rate.den * musicRate /
                                                c.rate.num);
      EXPECT_EQ(sampleFrameOf(n, c.rate, musicRate), exact) << "frame " << n << " at " << c.rate.num << "/"
                                                           << c.rate.den;
    }
  }
  EXPECT_EQ(sampleFrameOf(18000, {30, 1}, musicRate), 600LL * musicRate);
  EXPECT_EQ(sampleFrameOf(1, {30, 1}, musicRate), 1470);
  EXPECT_EQ(sampleFrameOf(1, {30000, 1001}, musicRate), 1471);  // 1471.47 whole sample frames before it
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

// What a Progress writes for frames done at the given seconds from its start, then finish().
std::string progressOutput(bool terminal, long long total, const std::vector<double>& doneAt, double finishAt) {
  std::FILE* stream = std::tmpfile();
  const Progress::Clock::time_point start{};
  const auto at = [&](double seconds) {
    return start + std::chrono::duration_cast<Progress::Clock::duration>(std::chrono::duration<double>(seconds));
  };
  Progress progress(total, stream, terminal, start);
  for (double seconds : doneAt) progress.frameDoneAt(at(seconds));
  progress.finishAt(at(finishAt));
  std::rewind(stream);
  std::string text;
  for (int c; (c = std::fgetc(stream)) != EOF;) text += static_cast<char>(c);
  std::fclose(stream);
  return text;
}

// One frame a second for `count` seconds.
std::vector<double> everySecond(int count) {
  std::vector<double> times;
  for (int i = 1; i <= count; ++i) times.push_back(i);
  return times;
}

TEST(Progress, LogsGetAPlainLineEveryTenSeconds) {
  // Not a terminal: a plain line at 10 s and 20 s, and the last state at the end; no carriage
  // return or terminal control in any.
  EXPECT_EQ(progressOutput(false, 25, everySecond(25), 25.0),
            "glowmere-capture: 10/25  40% [########            ]   1.0 fps  elapsed 0:10  left 0:15\n"
            "glowmere-capture: 20/25  80% [################    ]   1.0 fps  elapsed 0:20  left 0:05\n"
            "glowmere-capture: 25/25 100% [####################]   1.0 fps  elapsed 0:25  left 0:00\n");
  // A short export's log stays quiet, and the end is not said twice.
  EXPECT_EQ(progressOutput(false, 9, everySecond(9), 9.5), "");
  EXPECT_EQ(progressOutput(false, 10, everySecond(10), 10.0),
            "glowmere-capture: 10/10 100% [####################]   1.0 fps  elapsed 0:10  left 0:00\n");
}

TEST(Progress, TerminalLineIsRedrawnInPlace) {
  const std::string text = progressOutput(true, 3, {0.1, 0.5, 0.6}, 0.7);
  EXPECT_EQ(text,
            // Not at 0.1 s, too soon after the start; at 0.6 s, though soon after 0.5 s, as the last frame.
            "\r2/3  66% [#############       ]   4.0 fps  elapsed 0:01  left 0:00\033[K"
            "\r3/3 100% [####################]   5.0 fps  elapsed 0:01  left 0:00\033[K"
            "\r3/3 100% [####################]   4.3 fps  elapsed 0:01  left 0:00\033[K\n");
}

}  // namespace
}  // namespace glowmere::capture
