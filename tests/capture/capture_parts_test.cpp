// The pieces of a capture that need no GPU: which frames an interval draws, the music cut to it,
// and the progress line.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frame_plan.h"
#include "music_cut.h"
#include "progress.h"

namespace glowmere::capture {
namespace {

// The frame numbers the capture loop drew before the plan existed: it stepped the running total and
// compared each frame's time with the interval.
std::vector<long long> framesByTime(float from, float to, float fps) {
  const float delta = 1.0f / fps;
  std::vector<long long> frames;
  float time = 0.0f;
  for (long long number = 0; time <= to + delta * 0.5f; ++number, time = time + delta) {
    if (time + delta * 0.5f >= from) frames.push_back(number);
  }
  return frames;
}

struct Interval {
  float from, to, fps;
};

TEST(FramePlan, DrawsTheFramesOfTheInterval) {
  for (const Interval& c : {Interval{0, 0, 30}, Interval{0.3f, 0.5f, 10}, Interval{1, 2, 30}, Interval{0, 96, 30},
                            Interval{12.34f, 20, 29.97f}, Interval{5, 5.01f, 60}, Interval{0.01f, 0.02f, 1}}) {
    const std::vector<long long> expected = framesByTime(c.from, c.to, c.fps);
    const FramePlan plan = planFrames(c.from, c.to, c.fps);
    ASSERT_EQ(plan.count, static_cast<long long>(expected.size())) << c.from << " " << c.to << " " << c.fps;
    if (expected.empty()) continue;
    EXPECT_EQ(plan.first, expected.front()) << c.from << " " << c.to << " " << c.fps;
    // The single-precision running total drifts from n / fps by about a millisecond in 96 s.
    EXPECT_NEAR(plan.firstTime, static_cast<double>(plan.first) / c.fps, 5e-3);
    EXPECT_NEAR(plan.endTime, static_cast<double>(plan.first + plan.count) / c.fps, 5e-3);
  }
}

TEST(FramePlan, PiecesEndingAFrameBeforeTheNextJoinWithoutGapOrRepeat) {
  for (const Interval& c : {Interval{1, 2, 10}, Interval{48, 96, 30}, Interval{0.5f, 1, 25}, Interval{33.3f, 60, 60}}) {
    const float cut = c.from, end = c.to;
    const FramePlan whole = planFrames(0, end, c.fps);
    const FramePlan first = planFrames(0, cut - 1.0f / c.fps, c.fps);
    const FramePlan second = planFrames(cut, end, c.fps);
    EXPECT_EQ(first.first, 0) << cut;
    EXPECT_EQ(first.first + first.count, second.first) << cut << " at " << c.fps;
    EXPECT_EQ(second.first + second.count, whole.count) << cut << " at " << c.fps;
    EXPECT_EQ(first.endTime, second.firstTime) << cut << " at " << c.fps;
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

TEST(MusicCut, SampleFramesFollowTheTime) {
  EXPECT_EQ(sampleFrameAt(0.0f), 0);
  EXPECT_EQ(sampleFrameAt(1.0f), musicRate);
  EXPECT_EQ(sampleFrameAt(0.5f), musicRate / 2);
  EXPECT_EQ(sampleFrameAt(0.001f), 44);  // whole sample frames before the time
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
